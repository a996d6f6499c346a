#pragma once

#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"

namespace engine {

// Sprites made from other sprites in memory, once, where a scene builds its art; all pictures
// are laid at their top-left corners.
class SpriteCompositing {
 public:
  // The `top` picture laid over the `bottom` one (straight-alpha "over"), both cut to
  // width x height; either may be missing and then counts as clear.
  static std::shared_ptr<const Sprite> stack(const Sprite* bottom, const Sprite* top, int width, int height,
                                             std::string name);
  // The picture with every pixel made clear that a fully opaque pixel of `cover` hides when the
  // cover lies offset by (offsetX, offsetY) from the picture's corner.
  static std::shared_ptr<const Sprite> withoutCovered(const Sprite& picture, const Sprite& cover, int offsetX,
                                                      int offsetY, std::string name);
};

}  // namespace engine
