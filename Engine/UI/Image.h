#pragma once

#include <memory>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Sprite.h"

namespace engine {

// A sprite stretched over its rectangle and tinted by color; a plain rectangle of color without
// a sprite. A filled image shows only fillAmount of itself, from the left or from the bottom.
// A sliced image keeps the sprite's border at its own size and stretches only the middle, so
// rounded panels stay round at any size.
class Image : public Graphic {
 public:
  enum class Type { simple, filled, sliced };
  enum class FillMethod { horizontal, vertical };
  // Widths of the sprite's border in its pixels.
  struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
  };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::simple;
  SliceBorder border;
  // Sprite pixels per canvas unit of the drawn border.
  float pixelsPerUnitMultiplier = 1;
  FillMethod fillMethod = FillMethod::horizontal;
  float fillAmount = 1;
  // Shrinks the drawn sprite to its own aspect inside the rectangle, centred.
  bool preserveAspect = false;
};

}  // namespace engine
