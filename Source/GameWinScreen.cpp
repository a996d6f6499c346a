/*
 * Reveals the win popup in stages: show hides the reward, collectSatoshis fills it in, and
 * showNextGameButton ends the wait of an animated show.
 */
#include "Source/GameWinScreen.h"

#include <string>

#include "Engine/Core/GameObject.h"

void GameWinScreen::awake() {
  instance = this;
  hide();
}

void GameWinScreen::show(bool playAnimation) {
  gameObject().setActive(true);
  // Hidden on each show, so the last board's reward is not seen before collectSatoshis.
  satoshiRT->gameObject().setActive(false);
  satoshiRewardText->gameObject().setActive(false);
  if (playAnimation) animator->play("GameWinStatic");
  buttonRT->gameObject().setActive(!playAnimation);
}

void GameWinScreen::collectSatoshis(int sats) {
  satoshiRT->gameObject().setActive(true);
  satoshiRewardText->gameObject().setActive(true);
  satoshiRewardText->text = std::to_string(sats) + " sats";
}

void GameWinScreen::showNextGameButton() { buttonRT->gameObject().setActive(true); }

void GameWinScreen::hide() { gameObject().setActive(false); }
