/*
 * The handlers drive whichever rollers are linked and then set the caption; an unset reference is
 * skipped, so the rest still runs.
 */
#include "Scenes/DiceTableControls.h"

#include "Source/CoinsWrapper.h"
#include "Source/DiceWrapper.h"

void DiceTableControls::rollSeven() {
  if (coins) coins->hideCoins();
  if (dice) dice->rollDice(2, 7, -1);
  show("Two dice that add up to 7");
}

void DiceTableControls::rollTwoWinners() {
  if (coins) coins->hideCoins();
  if (dice) dice->rollDice(4, 0, 2);
  show("Four dice, two of them sixes");
}

void DiceTableControls::spinThreeWinningCoins() {
  if (dice) dice->hideDice();
  if (coins) {
    coins->spinCoins(3);
    // The full set is shown, not only the three asked for.
    coins->showDice(CoinsWrapper::maxCoins);
  }
  show("Ten coins, three of them heads");
}

void DiceTableControls::show(const std::string& text) {
  if (caption) caption->text = text;
}
