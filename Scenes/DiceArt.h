#pragma once

#include <array>
#include <memory>

#include "Engine/UI/Color.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Sprite.h"

// The textures of the dice table, drawn in code: a die's six pip faces side by side and a coin's
// two faces and rim.
class DiceArt {
 public:
  static constexpr int faceSize = 128;

  // Faces 1 to 6 left to right.
  static std::shared_ptr<const engine::Sprite> dieFaces(engine::Color body, engine::Color pip);
  // The part of dieFaces for a face 1..6.
  static engine::Rect dieFaceUV(int face);
  // The uv of each box face (by the mesh's face order) so that face k points out of its axis.
  static std::array<engine::Rect, 6> dieBoxUV();
  // Heads (the +y face), tails and the rim, left to right.
  static std::shared_ptr<const engine::Sprite> coinFaces();
  static engine::Rect coinUV(int part);
};
