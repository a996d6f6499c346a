#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Vector3.h"
#include "Source/UI/UIScreen.h"

// The play screen: while it is up, the roll-dice button takes the play-game button's place and
// pops in.
class UIScreenPlay : public UIScreen {
 public:
  static constexpr float popSeconds = 0.25f;

  engine::Ref<engine::GameObject> playGameButton;
  engine::Ref<engine::GameObject> rollDiceButton;
  engine::Vector3 dicePopScale;
  float dicePopAnimTime = 0;
  bool dicePop = false;

  void onShow() override;
  void onHide() override;
  void update() override;
};
