#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Space/Camera.h"

class CoinsWrapper;
class DiceTableControls;
class DiceWrapper;
class PhysicsDiceRoller;

namespace engine {
class GameObject;
struct Rect;
}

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
  // The table's rollers and camera, without the felt, and a view of their dice on the given
  // canvas: the dice of a board mode thrown over its board, resting inside the play area (a
  // rectangle about the canvas's centre).
  static PhysicsDiceRoller& addRoller(engine::Scene& scene, engine::GameObject& canvas, const engine::Rect& playArea);

 private:
  static Links rollers(engine::Scene& scene, bool felt);
};
