/*
 * Ties the shared gate screen to the retry button. The name given to the base class must equal the
 * one registered with defineMethod, since the base brings the button back by invoking that name.
 */
#include "Source/UI/UIInternetScreen.h"

UIInternetScreen::UIInternetScreen() : UINetworkGateScreen("resetRetryButton") {
  defineMethod("resetRetryButton", &UIInternetScreen::resetRetryButton);
}

void UIInternetScreen::awake() {
  instance = this;
  UINetworkGateScreen::awake();
}

void UIInternetScreen::resetRetryButton() { showButton(); }

void UIInternetScreen::OnRetryInternet() { pressButton(); }

engine::Ref<engine::GameObject>& UIInternetScreen::button() { return retryButton; }
