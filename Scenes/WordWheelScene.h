#pragma once

#include "Engine/Core/Scene.h"

// The word wheel: a ring of seven random letter tiles, each with its score.
class WordWheelScene {
 public:
  static constexpr const char* sceneName = "word-wheel";

  static void build(engine::Scene& scene);
};
