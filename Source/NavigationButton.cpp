/*
 * Records the icon's resting and raised places on awake; a press first has the shared bar unpress
 * its buttons, then asks the canvas for the named screen.
 */
#include "Source/NavigationButton.h"

#include "Source/NavigationBar.h"
#include "Source/UI/CanvasController.h"

void NavigationButton::awake() {
  originalPosition = iconRT->anchoredPosition;
  raisedPosition = originalPosition + engine::Vector3{0, raiseHeight, 0};
}

void NavigationButton::setPressed(bool) {}

void NavigationButton::press(const std::string& screenName) {
  NavigationBar::instance->unpressButtons();
  CanvasController::instance->showUIScreen(screenName);
}
