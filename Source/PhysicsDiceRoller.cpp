/*
 * Fixes the total before the throw and reports it through landed: at once, inside roll, if no dice
 * are set, otherwise from a routine that waits for the dice to rest.
 */
#include "Source/PhysicsDiceRoller.h"

#include <utility>

#include "Engine/Core/Random.h"
#include "Source/DiceWrapper.h"

PhysicsDiceRoller::PhysicsDiceRoller() { defineMethod("hideDice", &PhysicsDiceRoller::hideDice); }

void PhysicsDiceRoller::roll(int count, int minTotal, int maxTotal, Landed landed) {
  const int total = engine::Random::shared().range(minTotal, maxTotal);
  if (!dice) {
    landed(total);
    return;
  }
  // A hide still pending from the last throw would make the new dice vanish.
  cancelInvoke("hideDice");
  dice->rollDice(count, total, -1);
  startRoutine(landWhenResting(total, std::move(landed)), "landWhenResting");
}

engine::Routine PhysicsDiceRoller::landWhenResting(int total, Landed landed) {
  co_await engine::waitWhile([this] { return dice && dice->simulationPlaying(); });
  invoke("hideDice", restingSeconds);
  landed(total);
}

void PhysicsDiceRoller::hideDice() {
  if (dice) dice->hideDice();
}
