#pragma once

#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"

namespace engine {

// Sprites made from other sprites, where a scene builds its art; all pictures are laid at their
// top-left corners. The result keeps its parts and composes its pixels only when they are asked
// for, so that only what is drawn from it stays in memory.
class SpriteCompositing {
 public:
  using SpritePtr = std::shared_ptr<const Sprite>;

  // The `top` picture laid over the `bottom` one (straight-alpha "over"), both cut to
  // width x height; either may be missing and then counts as clear.
  static SpritePtr stack(SpritePtr bottom, SpritePtr top, int width, int height, std::string name);
  // The picture with every pixel made clear that a fully opaque pixel of `cover` hides when the
  // cover lies offset by (offsetX, offsetY) from the picture's corner.
  static SpritePtr withoutCovered(SpritePtr picture, SpritePtr cover, int offsetX, int offsetY, std::string name);
};

}  // namespace engine
