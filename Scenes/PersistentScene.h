#pragma once

#include "Engine/Core/Scene.h"

// Builds the persistent scene (build index 0): the relauncher and the standby cover that hides
// the game scene while it loads.
class PersistentScene {
 public:
  static constexpr int buildIndex = 0;
  static constexpr const char* sceneName = "Persistent";
  // Above every canvas of the game scene.
  static constexpr int standbySortingOrder = 1000;

  static void build(engine::Scene& scene);
};
