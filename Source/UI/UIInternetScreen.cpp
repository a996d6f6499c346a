#include "Source/UI/UIInternetScreen.h"

#include "Engine/Core/Engine.h"
#include "Engine/Device/NetworkReachability.h"

namespace {

bool networkReachable() { return engine::Engine::current().platform<engine::NetworkReachability>().isReachable(); }

}  // namespace

UIInternetScreen::UIInternetScreen() { defineMethod("resetRetryButton", &UIInternetScreen::resetRetryButton); }

void UIInternetScreen::awake() {
  instance = this;
  gameObject().setActive(false);
}

bool UIInternetScreen::hasInternetConnection() {
  const bool reachable = networkReachable();
  gameObject().setActive(!reachable);
  return reachable;
}

bool UIInternetScreen::isShowing() const { return gameObject().activeSelf(); }

void UIInternetScreen::show() {
  if (isShowing()) return;
  gameObject().setActive(true);
  resetRetryButton();
}

void UIInternetScreen::resetRetryButton() {
  retryButton->setActive(true);
  spinner->setActive(false);
}

void UIInternetScreen::OnRetryInternet() {
  if (networkReachable()) {
    gameObject().setActive(false);
    return;
  }
  retryButton->setActive(false);
  spinner->setActive(true);
  invoke("resetRetryButton", 1);
}
