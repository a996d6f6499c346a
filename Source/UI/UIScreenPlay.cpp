/*
 * Swaps the two buttons on show and hide; showing also starts the pop, which update advances until
 * it clears dicePop.
 */
#include "Source/UI/UIScreenPlay.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Source/Interpolate.h"

void UIScreenPlay::onShow() {
  playGameButton->setActive(false);
  rollDiceButton->setActive(true);
  dicePop = true;
  dicePopAnimTime = 0;
}

void UIScreenPlay::onHide() {
  playGameButton->setActive(true);
  rollDiceButton->setActive(false);
}

void UIScreenPlay::update() {
  if (!dicePop) return;
  // The clamp makes the last step land on exactly 1, so the final scale is written before the pop
  // ends, 0.25 s after it began.
  dicePopAnimTime = std::clamp(dicePopAnimTime + engine::Time::deltaTime() / popSeconds, 0.0f, 1.0f);
  const float scale = Interpolate::easeOutBack(0.5f, 1, dicePopAnimTime);
  engine::RectTransform::of(*rollDiceButton)->localScale = {scale, scale, scale};
  if (dicePopAnimTime >= 1) dicePop = false;
}
