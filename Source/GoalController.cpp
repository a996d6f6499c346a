/*
 * Turns server goal updates into Goal components held in a map by name. An update is parsed in
 * full, its goal is found or cloned from the template, its fields are overwritten, and the meter
 * is then refreshed. Lookups of an unknown name give a null Ref, which callers have to test.
 */
#include "Source/GoalController.h"

#include <cstdint>
#include <optional>
#include <string>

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
  // Every field is read before any goal changes, so a mistyped one leaves the goals as they were.
  const std::optional<std::string> goalName = json.getJSONstring(goalObject, "goalName");
  const std::optional<std::string> goalReward = json.getJSONstring(goalObject, "goalReward");
  const std::int32_t rewardCount = json.getJSONint(goalObject, "rewardCount");
  const std::int32_t goalProgress = json.getJSONint(goalObject, "goalProgress");
  const std::int32_t goalTarget = json.getJSONint(goalObject, "goalTarget");
  if (!goalName) {
    // Nothing to file it under: the meter is still refreshed, as after any update.
    engine::Log::error("update_goal without a goalName: " + goalObject.dump());
  } else if (const engine::Ref<Goal> goal = findOrCreateGoal(*goalName)) {
    goal->goalName = *goalName;
    goal->goalReward = goalReward;
    goal->rewardCount = rewardCount;
    goal->goalProgress = goalProgress;
    goal->goalTarget = goalTarget;
  }
  // Comes after the writes because the meter looks the goal up again and reads its numbers at
  // once. It asks for the wallet goal whichever goal was updated.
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
  // Filed only after the Goal is known to exist, so a bad template leaves no null entry behind.
  goals[goalName] = goal;
  return goal;
}

bool GoalController::isGoalInProgress(const std::string& goalName) const {
  const engine::Ref<Goal> goal = getGoal(goalName);
  // An unknown goal counts as not in progress, the same answer as a finished one.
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
  // Copied out first, because the erase invalidates found.
  const engine::Ref<Goal> goal = found->second;
  goals.erase(found);
  if (goal) engine::GameObject::destroy(&goal->gameObject());
}
