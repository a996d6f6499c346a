#include "Source/GoalController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Source/JsonGetters.h"

namespace {

const std::string meterGoalName = "wallet";

}  // namespace

void GoalController::awake() {
  instance = this;
  goals.clear();
}

void GoalController::updateGoal(const engine::Json& goalObject) {
  const JsonGetters json;
  const std::optional<std::string> goalName = json.getJSONstring(goalObject, "goalName");
  if (!goalName) {
    // Nothing to file it under: the meter is still refreshed, as after any update.
    engine::Log::error("update_goal without a goalName: " + goalObject.dump());
  } else if (const engine::Ref<Goal> goal = findOrCreateGoal(*goalName)) {
    goal->goalName = *goalName;
    goal->goalReward = json.getJSONstring(goalObject, "goalReward");
    goal->rewardCount = json.getJSONint(goalObject, "rewardCount");
    goal->goalProgress = json.getJSONint(goalObject, "goalProgress");
    goal->goalTarget = json.getJSONint(goalObject, "goalTarget");
  }
  goalMeter->refreshGoal(meterGoalName);
}

engine::Ref<Goal> GoalController::findOrCreateGoal(const std::string& goalName) {
  if (const engine::Ref<Goal> known = getGoal(goalName)) return known;
  engine::GameObject& object = goalTemplate.instantiate(gameObject());
  object.setName("GOAL_" + goalName);
  Goal* goal = object.getComponent<Goal>();
  if (!goal) {
    engine::Log::error("the goal template carries no Goal; goal " + goalName + " is not kept");
    engine::GameObject::destroy(&object);
    return nullptr;
  }
  goals[goalName] = goal;
  return goal;
}

bool GoalController::isGoalInProgress(const std::string& goalName) const {
  const engine::Ref<Goal> goal = getGoal(goalName);
  return goal && goal->isGoalInProgress();
}

engine::Ref<Goal> GoalController::getGoal(const std::string& goalName) const {
  const auto found = goals.find(goalName);
  return found == goals.end() ? nullptr : found->second;
}

void GoalController::showGoalMeter() { goalMeter->showGoalMeter(); }

void GoalController::deleteGoal(const std::string& goalName) {
  const auto found = goals.find(goalName);
  if (found == goals.end()) return;
  const engine::Ref<Goal> goal = found->second;
  goals.erase(found);
  if (goal) engine::GameObject::destroy(&goal->gameObject());
}
