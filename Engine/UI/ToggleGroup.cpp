/*
 * Holds the members of a radio group and turns the others off when one reports being on. Toggles
 * join and leave through setGroup. Members are held as references that can read as null, so each
 * use tests them.
 */
#include "Engine/UI/ToggleGroup.h"

#include <algorithm>

#include "Engine/UI/Toggle.h"

namespace engine {

void ToggleGroup::notifyToggleOn(const Toggle& on, bool notify) {
  // A copy: a listener may leave the group while it hears of the change.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& member : members) {
    Toggle* toggle = member.get();
    // Also skips the caller, which has to stay on.
    if (!toggle || toggle == &on || !toggle->isOn()) continue;
    if (notify) {
      toggle->setIsOn(false);
    } else {
      toggle->setIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::anyOtherToggleOn(const Toggle& toggle) const {
  return std::ranges::any_of(toggles_, [&toggle](const Ref<Toggle>& member) {
    return member && member.get() != &toggle && member->isOn();
  });
}

void ToggleGroup::add(Toggle& toggle) {
  // Joining twice keeps a single entry.
  if (std::ranges::none_of(toggles_, [&toggle](const Ref<Toggle>& member) { return member.get() == &toggle; })) {
    toggles_.emplace_back(toggle);
  }
}

void ToggleGroup::remove(const Toggle& toggle) {
  // Takes the chance to sweep out entries whose toggle is gone.
  std::erase_if(toggles_, [&toggle](const Ref<Toggle>& member) { return !member || member.get() == &toggle; });
}

}  // namespace engine
