/*
 * Keeps a switch's state, its mark and its group in step. Changes of value go through set, which
 * updates the flag and the mark, then has the group turn its other toggles off, and emits last.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/ToggleGroup.h"

namespace engine {

void Toggle::awake() { showGraphic(); }

// Leaves the group so that it does not keep an entry for a destroyed toggle.
void Toggle::onDestroy() { setGroup(nullptr); }

void Toggle::setIsOn(bool value) { set(value, true); }

void Toggle::setIsOnWithoutNotify(bool value) { set(value, false); }

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = group;
  if (group) group->add(*this);
}

void Toggle::set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* radio = group_.get();
  if (!value && radio && !radio->allowSwitchOff && !radio->anyOtherToggleOn(*this)) return;
  // Must come before the group is told: the others turn off through this same method, and the
  // check above lets them because it finds this toggle on.
  isOn_ = value;
  showGraphic();
  if (value && radio) radio->notifyToggleOn(*this, notify);
  if (notify) onValueChanged.emit(value);
}

void Toggle::onPress(const PointerEvent&) { setIsOn(!isOn_); }

void Toggle::showGraphic() const {
  if (Graphic* mark = graphic.get()) mark->setEnabled(isOn_);
}

}  // namespace engine
