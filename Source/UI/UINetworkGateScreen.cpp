/*
 * Runs a screen whose button and spinner take turns. It starts hidden; hasInternetConnection sets
 * its visibility from the reachability, while show opens it with the button up without asking. A
 * press either closes the screen or puts up the spinner and schedules the subclass's named method,
 * which ends in showButton.
 */
#include "Source/UI/UINetworkGateScreen.h"

#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Device/NetworkReachability.h"

namespace {

bool networkReachable() { return engine::platform<engine::NetworkReachability>().isReachable(); }

}  // namespace

UINetworkGateScreen::UINetworkGateScreen(std::string resetButtonMethod)
    : resetButtonMethod(std::move(resetButtonMethod)) {}

void UINetworkGateScreen::awake() { gameObject().setActive(false); }

bool UINetworkGateScreen::hasInternetConnection() {
  const bool reachable = networkReachable();
  gameObject().setActive(!reachable);
  return reachable;
}

bool UINetworkGateScreen::isShowing() const { return gameObject().activeSelf(); }

void UINetworkGateScreen::show() {
  // A screen already up is left alone, so a running spinner is not cut short by the button.
  if (isShowing()) return;
  gameObject().setActive(true);
  showButton();
}

void UINetworkGateScreen::showButton() {
  button()->setActive(true);
  spinner->setActive(false);
}

void UINetworkGateScreen::pressButton() {
  if (networkReachable()) {
    gameObject().setActive(false);
    return;
  }
  button()->setActive(false);
  spinner->setActive(true);
  // The subclass must have registered this name with defineMethod, or nothing would bring the
  // button back.
  invoke(resetButtonMethod, 1);
}
