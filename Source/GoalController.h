#pragma once

#include <map>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Source/Goal.h"
#include "Source/GoalMeter.h"
#include "Source/ObjectTemplate.h"

// Keeps the server's goals by name, one scene object each, and refreshes the goal meter.
class GoalController : public engine::Component {
 public:
  static inline engine::Ref<GoalController> instance;

  ObjectTemplate goalTemplate;
  engine::Ref<GoalMeter> goalMeter;

  void awake() override;

  // Creates or overwrites the goal an "update_goal" action describes.
  void updateGoal(const engine::Json& goalObject);
  bool isGoalInProgress(const std::string& goalName) const;
  engine::Ref<Goal> getGoal(const std::string& goalName) const;
  void showGoalMeter();
  void deleteGoal(const std::string& goalName);

 private:
  engine::Ref<Goal> findOrCreateGoal(const std::string& goalName);

  std::map<std::string, engine::Ref<Goal>> goals;
};
