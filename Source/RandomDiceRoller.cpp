/*
 * Draws a total between the given bounds and reports it through the callback before roll returns,
 * ignoring the number of dice.
 */
#include "Source/RandomDiceRoller.h"

#include "Engine/Core/Random.h"

void RandomDiceRoller::roll(int, int minTotal, int maxTotal, Landed landed) {
  landed(engine::Random::shared().range(minTotal, maxTotal));
}
