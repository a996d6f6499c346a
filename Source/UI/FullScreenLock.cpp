#include "Source/UI/FullScreenLock.h"

namespace {

// Almost clear, yet still a raycast target, so spinner-less locks stay invisible.
constexpr engine::Color clearLockColor{0, 0, 0, 3.0f / 255.0f};

}  // namespace

void FullScreenLock::awake() {
  instance = this;
  gameObject().setActive(false);
  bgColor = bgImage->color;
}

void FullScreenLock::show(bool _showWaitSpinner) {
  gameObject().setActive(true);
  showWaitSpinner = _showWaitSpinner;
  waitSpinner->setActive(showWaitSpinner);
  waitSpinnerText->setActive(showWaitSpinner);
  bgImage->color = showWaitSpinner ? bgColor : clearLockColor;
}

void FullScreenLock::hide() { gameObject().setActive(false); }
