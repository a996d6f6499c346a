/*
 * Answers each query by walking from the object itself up to the root, so a change to a group
 * counts from the next call. Disabled groups are skipped. Alphas multiply, two groups at 0.5
 * giving 0.25, while the gates need the consent of each enabled group.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/GameObject.h"

namespace engine {
namespace {

// Stops at the first group that refuses; with no enabled group on the way the answer is true.
template <class Check>
bool everyGroupAbove(const GameObject& object, Check check) {
  for (const GameObject* current = &object; current; current = current->parent()) {
    const auto* group = current->getComponent<CanvasGroup>();
    if (group && group->enabled() && !check(*group)) return false;
  }
  return true;
}

}  // namespace

float CanvasGroup::combinedAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* current = &object; current; current = current->parent()) {
    const auto* group = current->getComponent<CanvasGroup>();
    if (group && group->enabled()) alpha *= group->alpha;
  }
  return alpha;
}

bool CanvasGroup::allowsRaycasts(const GameObject& object) {
  return everyGroupAbove(object, [](const CanvasGroup& group) { return group.blocksRaycasts; });
}

bool CanvasGroup::allowsInteraction(const GameObject& object) {
  return everyGroupAbove(object, [](const CanvasGroup& group) { return group.interactable; });
}

}  // namespace engine
