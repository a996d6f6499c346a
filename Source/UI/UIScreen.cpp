/*
 * Switches the object first and then runs the subclass's step, so onShow finds it already
 * activated and onHide already deactivated.
 */
#include "Source/UI/UIScreen.h"

#include "Engine/Core/GameObject.h"

void UIScreen::show() {
  gameObject().setActive(true);
  onShow();
}

void UIScreen::hide() {
  gameObject().setActive(false);
  onHide();
}
