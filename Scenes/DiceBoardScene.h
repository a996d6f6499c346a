#pragma once

#include "Engine/Core/Scene.h"

// The dice board: a loop of 28 tiles with cash and bobbing notes, the avatar, the counters, three
// buildings and the reward card, the play screen with its roll button, a rival's vault and the
// navigation bar between them.
class DiceBoardScene {
 public:
  static constexpr const char* sceneName = "dice-board";

  static void build(engine::Scene& scene);
};
