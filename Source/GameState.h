#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "Source/DiceRoller.h"
#include "Source/PlayerAvatar.h"

// The ring board's counts: rolls left and the avatar's cell on the ring.
class GameState : public engine::Component {
 public:
  static constexpr int outerBoardLength = PlayerAvatar::cellCount;
  static constexpr int minRoll = 2;
  // Excluded: a roll is never 12.
  static constexpr int maxRoll = 12;

  int dice = 50;
  int playerPosition = 0;
  int lastDiceRoll = 0;
  engine::Ref<engine::Text> diceCounterTop;
  engine::Ref<engine::Text> diceCounterBottom;
  // The total of the last throw, once it rests; optional.
  engine::Ref<engine::Text> rollText;
  engine::Ref<PlayerAvatar> playerAvatar;
  engine::Ref<DiceRoller> diceRoller;

  void rollDice();
  // A negative number of spaces moves back to the cell it reaches modulo the ring.
  void movePlayer(int spaces);
  void refreshUI();

 private:
  void onDiceLanded(int roll);

  // While the dice tumble: a second tap would throw again under the first.
  bool diceTumbling_ = false;
};
