#include "Engine/UI/Toggle.h"

namespace engine {

void Toggle::awake() { showGraphic(); }

void Toggle::setIsOn(bool value) {
  if (value == isOn_) return;
  setIsOnWithoutNotify(value);
  onValueChanged.emit(value);
}

void Toggle::setIsOnWithoutNotify(bool value) {
  isOn_ = value;
  showGraphic();
}

void Toggle::onPress(const PointerEvent&) { setIsOn(!isOn_); }

void Toggle::showGraphic() const {
  if (Graphic* mark = graphic.get()) mark->setEnabled(isOn_);
}

}  // namespace engine
