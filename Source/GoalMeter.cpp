/*
 * Looks the goal up again on each refresh, so a missing goal clears the current one and hides the
 * meter; before the first win a refresh changes nothing.
 */
#include "Source/GoalMeter.h"

#include "Source/GoalController.h"
#include "Source/PlayFabHUB.h"

namespace {

bool anyGameWon() { return PlayFabHUB::instance->gamesWon != 0; }

}  // namespace

void GoalMeter::refreshGoal(const std::string& goalName) {
  if (!anyGameWon()) return;
  currentGoal = GoalController::instance->getGoal(goalName);
  showGoalMeter();
}

void GoalMeter::showGoalMeter() {
  const bool inProgress = currentGoal && currentGoal->isGoalInProgress();
  if (currentGoal) progressBar->setProgress(currentGoal->goalProgress, currentGoal->goalTarget);
  slidingUI->visible = inProgress && anyGameWon();
}
