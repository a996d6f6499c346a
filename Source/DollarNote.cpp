/*
 * Swings the note up and down about the anchored position that start reads, on a sine shifted by
 * its tile's phase.
 */
#include "Source/DollarNote.h"

#include <cmath>
#include <numbers>

#include "Engine/Core/Time.h"

void DollarNote::start() { originalPos = rt->anchoredPosition; }

void DollarNote::update() {
  const float phase = 2 * std::numbers::pi_v<float> * bobsPerSecond * static_cast<float>(engine::Time::time());
  rt->anchoredPosition = (originalPos + engine::Vector3{0, bobHeight * std::sin(phase - animOffset), 0}).xy();
}

void DollarNote::setTileIndex(int index) {
  // Tile 7 gets 7 / 28 * 4 pi = pi, half a bob behind tile 0.
  tileIndex = index;
  // Two full waves around the loop.
  animOffset = static_cast<float>(index) / tilesPerLoop * 4 * std::numbers::pi_v<float>;
}
