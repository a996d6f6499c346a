#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Text.h"

// The no-moves popup: offers a paid shuffle for gems when the board has no move left.
class GameOverScreen : public engine::Component {
 public:
  static inline engine::Ref<GameOverScreen> instance;

  engine::Ref<engine::GameObject> shuffleButton;
  engine::Ref<engine::Text> shuffleCostText;
  engine::Ref<engine::Animator> animator;

  // The scene leaves the popup active so that it wakes; it hides until a board runs out of moves.
  void awake() override;

  void show();
  void hide();
  // Both bring the popup back exactly as its last show left it.
  void showAfterShuffleFail();
  void showAfterPrizeWheel();
};
