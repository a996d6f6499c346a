/*
 * Ties the shared gate screen to the accept button: OnAccept is a press there, and the delayed
 * reset is invoked by the name that the constructor registers.
 */
#include "Source/UI/UIPolicyScreen.h"

UIPolicyScreen::UIPolicyScreen() : UINetworkGateScreen("resetAcceptButton") {
  defineMethod("resetAcceptButton", &UIPolicyScreen::resetAcceptButton);
}

void UIPolicyScreen::awake() {
  instance = this;
  UINetworkGateScreen::awake();
}

void UIPolicyScreen::resetAcceptButton() { showButton(); }

void UIPolicyScreen::OnAccept() { pressButton(); }

engine::Ref<engine::GameObject>& UIPolicyScreen::button() { return acceptButton; }
