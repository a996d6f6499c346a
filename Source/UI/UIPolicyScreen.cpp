#include "Source/UI/UIPolicyScreen.h"

#include "Engine/Core/Engine.h"
#include "Engine/Device/NetworkReachability.h"

namespace {

bool networkReachable() { return engine::Engine::current().platform<engine::NetworkReachability>().isReachable(); }

}  // namespace

UIPolicyScreen::UIPolicyScreen() { defineMethod("resetAcceptButton", &UIPolicyScreen::resetAcceptButton); }

void UIPolicyScreen::awake() {
  instance = this;
  gameObject().setActive(false);
}

bool UIPolicyScreen::hasInternetConnection() {
  const bool reachable = networkReachable();
  gameObject().setActive(!reachable);
  return reachable;
}

bool UIPolicyScreen::isShowing() const { return gameObject().activeSelf(); }

void UIPolicyScreen::show() {
  if (isShowing()) return;
  gameObject().setActive(true);
  resetAcceptButton();
}

void UIPolicyScreen::resetAcceptButton() {
  acceptButton->setActive(true);
  spinner->setActive(false);
}

void UIPolicyScreen::OnAccept() {
  if (networkReachable()) {
    gameObject().setActive(false);
    return;
  }
  acceptButton->setActive(false);
  spinner->setActive(true);
  invoke("resetAcceptButton", 1);
}
