/*
 * Opens and closes the side menu and hands its fixed entries on to PlayFabHUB, closing the menu
 * first.
 */
#include "Source/UI/BurgerButton.h"

#include "Source/AudioController.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/FullScreenLock.h"

void BurgerButton::awake() { instance = this; }

void BurgerButton::press() {
  burgerMenuScreen->setActive(true);
  burgerMenuRT->gameObject().setActive(true);
  AudioController::instance->play("uiButton");
}

void BurgerButton::hideBurgerMenu() { burgerMenuScreen->setActive(false); }

void BurgerButton::startNewGame() {
  // A new game can start from several places, so either end screen may be absent; ifAlive then
  // skips it.
  GameWinScreen::instance.ifAlive(&GameWinScreen::hide);
  GameOverScreen::instance.ifAlive(&GameOverScreen::hide);
  AudioController::instance->play("uiNewGame");
  hideBurgerMenu();
  PlayFabHUB::instance->beginNewGame();
}

void BurgerButton::testMode() {
  hideBurgerMenu();
  PlayFabHUB::instance->testMode();
}

// Only lifts the touch lock.
void BurgerButton::cancelNewGame() { FullScreenLock::instance->hide(); }
