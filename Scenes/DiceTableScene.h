#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Space/Camera.h"

class CoinsWrapper;
class DiceTableControls;
class DiceWrapper;

// The dice table: a felt box table with low walls, four dice and ten coins that the physics
// roller throws, the camera over it and the interface that shows its view with three buttons.
class DiceTableScene {
 public:
  static constexpr const char* sceneName = "dice-table";

  struct Links {
    engine::Ref<DiceWrapper> dice;
    engine::Ref<CoinsWrapper> coins;
    engine::Ref<engine::Camera> camera;
    engine::Ref<DiceTableControls> controls;
  };

  static Links build(engine::Scene& scene);
};
