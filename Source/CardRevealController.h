#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"

// The card that turns over to reveal a reward of the dice board.
class CardRevealController : public engine::Component {
 public:
  static inline engine::Ref<CardRevealController> instance;
  // The state of `anim` that turns the card over.
  static constexpr const char* revealState = "reveal";

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Image> cardImage;
  std::shared_ptr<const engine::Sprite> sprite_default;
  std::shared_ptr<const engine::Sprite> sprite_dice;
  std::shared_ptr<const engine::Sprite> sprite_dollars;
  std::shared_ptr<const engine::Sprite> sprite_coins;
  std::shared_ptr<const engine::Sprite> sprite_home;

  void awake() override;
  // "dice", "dollars", "coins" and "home" show their own picture; any other name the default.
  void show(const std::string& imageName);
  void hide();

 private:
  std::shared_ptr<const engine::Sprite> spriteNamed(const std::string& imageName) const;
};
