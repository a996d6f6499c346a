/*
 * Switches the popup's game object on and off; only show also sets the shuffle price and button,
 * which the two showAfter methods then reuse as they stand.
 */
#include "Source/GameOverScreen.h"

#include <string>

#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"

void GameOverScreen::awake() {
  instance = this;
  hide();
}

void GameOverScreen::show() {
  gameObject().setActive(true);
  animator->setEnabled(true);
  animator->play("GameOverPopup");
  shuffleCostText->text = "Shuffle   <sprite name=gem>" + std::to_string(PlayFabHUB::instance->shuffleCost);
  // A shuffle needs at least two free tiles to make a pair of.
  shuffleButton->setActive(MahjongBoard::instance->selectableTilesCount() > 1);
}

void GameOverScreen::hide() {
  // Stays off until the next show, so the showAfter methods do not replay the entrance.
  animator->setEnabled(false);
  gameObject().setActive(false);
}

void GameOverScreen::showAfterShuffleFail() { gameObject().setActive(true); }

void GameOverScreen::showAfterPrizeWheel() { gameObject().setActive(true); }
