#pragma once

#include "Source/DiceRoller.h"

// Dice that show nothing: the total is drawn and lands at once.
class RandomDiceRoller : public DiceRoller {
 public:
  void roll(int dice, int minTotal, int maxTotal, Landed landed) override;
};
