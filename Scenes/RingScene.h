#pragma once

#include "Engine/Core/Scene.h"

// The ring board: 26 cells round the edge of a 7 by 8 grid, the avatar, two roll counters and
// the roll button.
class RingScene {
 public:
  static constexpr const char* sceneName = "ring";

  static void build(engine::Scene& scene);
};
