/*
 * Spends a roll per throw, and moves the avatar and refreshes the counters only once the dice
 * land.
 */
#include "Source/GameState.h"

#include <string>

void GameState::rollDice() {
  if (dice <= 0 || diceTumbling_) return;
  DiceRoller& roller = *diceRoller;
  dice -= 1;
  // Set before the throw: a roller that lands at once clears it inside roll(), so setting it
  // afterwards would block later rolls.
  diceTumbling_ = true;
  roller.roll(2, minRoll, maxRoll, [self = engine::Ref<GameState>(this)](int roll) {
    if (GameState* live = self.get()) live->onDiceLanded(roll);
  });
}

void GameState::movePlayer(int spaces) {
  const int from = playerPosition;
  // Holds the destination already while the avatar is still setting off.
  playerPosition = PlayerAvatar::wrapCell(from + spaces);
  playerAvatar->startMoving(from, playerPosition);
}

void GameState::refreshUI() {
  diceCounterTop->text = std::to_string(dice);
  diceCounterBottom->text = std::to_string(dice);
}

void GameState::onDiceLanded(int roll) {
  diceTumbling_ = false;
  lastDiceRoll = roll;
  if (rollText) rollText->text = "You rolled " + std::to_string(roll);
  movePlayer(roll);
  refreshUI();
}
