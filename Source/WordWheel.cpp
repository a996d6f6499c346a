/*
 * Builds the ring once at start, spacing the tiles evenly by angle and giving each a random letter
 * with the score at the same index.
 */
#include "Source/WordWheel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/RectTransform.h"
#include "Source/WheelLetter.h"

void WordWheel::start() { populateWheel(); }

void WordWheel::populateWheel() {
  if (wheelSize <= 0) return;
  const float step = 360.0f / static_cast<float>(wheelSize);
  for (int i = 0; i < wheelSize; ++i) addTile(i, step * static_cast<float>(i));
}

void WordWheel::addTile(int index, float degrees) {
  const float theta = degrees * std::numbers::pi_v<float> / 180;
  engine::GameObject& tile = letterPrefab.instantiate(gameObject());
  tile.setName("Letter" + std::to_string(index));
  auto* rect = engine::RectTransform::of(tile);
  // Angle 0 points up and grows to the left: with 4 tiles and radius 200, tile 1 at 90 degrees
  // lands at about (-200, 0).
  rect->anchoredPosition = engine::Vector2{-std::sin(theta), std::cos(theta)} * wheelRadius;
  rect->localRotation = 0;
  // Indexes both tables, so it must stay below letterCount; draws are independent and letters can
  // repeat.
  const int k = engine::Random::shared().range(0, letterCount);
  engine::Log::info("Adding letter: " + std::to_string(k));
  tile.getComponent<WheelLetter>()->setLetter(letterStrings[k], letterScores[k]);
}
