#pragma once

#include "Engine/Core/Scene.h"

// The fish game: the player's fish, a school of opponents and the feed button.
class FishScene {
 public:
  static constexpr const char* sceneName = "fish";
  // What one feeding adds to the player's score.
  static constexpr int feedScore = 4;

  static void build(engine::Scene& scene);
};
