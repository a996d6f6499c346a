/*
 * Shows a card with a picture chosen by name and plays its reveal animation. The object starts
 * hidden, since awake calls hide.
 */
#include "Source/CardRevealController.h"

#include "Engine/Core/GameObject.h"

void CardRevealController::awake() {
  instance = this;
  hide();
}

void CardRevealController::show(const std::string& imageName) {
  // Switched on before the animation is played, because hide leaves the whole object inactive.
  gameObject().setActive(true);
  cardImage->sprite = spriteNamed(imageName);
  anim->play(revealState);
}

void CardRevealController::hide() { gameObject().setActive(false); }

std::shared_ptr<const engine::Sprite> CardRevealController::spriteNamed(const std::string& imageName) const {
  if (imageName == "dice") return sprite_dice;
  if (imageName == "dollars") return sprite_dollars;
  if (imageName == "coins") return sprite_coins;
  if (imageName == "home") return sprite_home;
  return sprite_default;
}
