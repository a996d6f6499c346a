#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

// The board-won popup: the satoshis the server credited for the board, then the next-game button.
class GameWinScreen : public engine::Component {
 public:
  static inline engine::Ref<GameWinScreen> instance;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::RectTransform> satoshiRT;
  engine::Ref<engine::Text> satoshiRewardText;
  engine::Ref<engine::RectTransform> buttonRT;

  // The scene leaves the popup active so that it wakes; it hides until a board is won.
  void awake() override;

  // With the animation the next-game button waits for showNextGameButton; without, it shows at once.
  void show(bool playAnimation = true);
  void collectSatoshis(int sats);
  void showNextGameButton();
  void hide();
};
