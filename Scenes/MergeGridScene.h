#pragma once

#include "Engine/Core/Scene.h"

// The merge grid: five columns of six item slots, with nothing to merge yet.
class MergeGridScene {
 public:
  static constexpr const char* sceneName = "merge-grid";

  static void build(engine::Scene& scene);
};
