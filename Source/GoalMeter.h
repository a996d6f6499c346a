#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Source/Goal.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/SlidingUI.h"

// The sliding meter above the board that shows the wallet goal while it is unfinished.
class GoalMeter : public engine::Component {
 public:
  engine::Ref<SlidingUI> slidingUI;
  engine::Ref<ProgressBar> progressBar;

  // Picks the goal to show, once the player has won a game.
  void refreshGoal(const std::string& goalName);
  void showGoalMeter();

 private:
  engine::Ref<Goal> currentGoal;
};
