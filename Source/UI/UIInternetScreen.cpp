/*
 * Ties the retry button to the shared network gate and sends one held request once the gate
 * closes.
 */
#include "Source/UI/UIInternetScreen.h"

#include <utility>

UIInternetScreen::UIInternetScreen() : UINetworkGateScreen("resetRetryButton") {
  defineMethod("resetRetryButton", &UIInternetScreen::resetRetryButton);
}

void UIInternetScreen::awake() {
  instance = this;
  UINetworkGateScreen::awake();
}

void UIInternetScreen::resetRetryButton() { showButton(); }

void UIInternetScreen::OnRetryInternet() {
  pressButton();
  if (isShowing() || !requestWhenBack) return;
  // Emptied before the call, so the request runs once and may store a new one.
  const std::function<void()> request = std::exchange(requestWhenBack, nullptr);
  request();
}

engine::Ref<engine::GameObject>& UIInternetScreen::button() { return retryButton; }
