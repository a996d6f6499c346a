#pragma once

#include "Engine/UI/Vector2.h"

// The size of a tile in board units and the number of faces a skin draws; the board lays tiles
// out with these, the scene builder makes its sprites with them, and tests build skins to them.
struct TileMetrics {
  // The face: the plate a tile's picture fills, and the step between neighbouring tiles.
  static constexpr engine::Vector2 faceSize{140, 194};
  // The whole tile body, with the edge that shows the tile's thickness.
  static constexpr engine::Vector2 bodySize{155, 215};
  static constexpr int faceCount = 43;
};
