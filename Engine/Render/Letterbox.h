#pragma once

#include <algorithm>

#include "Engine/UI/Vector2.h"

namespace engine {

// The canvas fitted into an output of pixels with its aspect kept and centred; canvas y points
// up, pixel y down.
struct Letterbox {
  Vector2 canvas{1, 1};
  float scale = 1;
  Vector2 offset;

  static Letterbox fit(Vector2 canvasSize, int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.canvas = {std::max(canvasSize.x, 1.0f), std::max(canvasSize.y, 1.0f)};
    box.scale = std::min(static_cast<float>(pixelWidth) / box.canvas.x, static_cast<float>(pixelHeight) / box.canvas.y);
    box.offset = {(static_cast<float>(pixelWidth) - box.canvas.x * box.scale) / 2,
                  (static_cast<float>(pixelHeight) - box.canvas.y * box.scale) / 2};
    return box;
  }

  Vector2 toPixels(Vector2 canvasPoint) const {
    return {offset.x + canvasPoint.x * scale, offset.y + (canvas.y - canvasPoint.y) * scale};
  }
  Vector2 toCanvas(Vector2 pixel) const {
    return {(pixel.x - offset.x) / scale, canvas.y - (pixel.y - offset.y) / scale};
  }
  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

}  // namespace engine
