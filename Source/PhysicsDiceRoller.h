#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Source/DiceRoller.h"

class DiceWrapper;

// Dice thrown on the physics table: the total is drawn, the throw shows it, and the mode moves
// once the replay has come to rest. The dice leave the view a moment later.
class PhysicsDiceRoller : public DiceRoller {
 public:
  static constexpr double restingSeconds = 1.5;

  engine::Ref<DiceWrapper> dice;

  PhysicsDiceRoller();

  void roll(int count, int minTotal, int maxTotal, Landed landed) override;

 private:
  engine::Routine landWhenResting(int total, Landed landed);
  void hideDice();
};
