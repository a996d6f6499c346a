#pragma once

#include <memory>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Sprite.h"

namespace engine {

// A sprite stretched over its rectangle and tinted by color; a plain rectangle of color without
// a sprite. A filled image shows only fillAmount of itself, from the left or from the bottom.
class Image : public Graphic {
 public:
  enum class Type { simple, filled };
  enum class FillMethod { horizontal, vertical };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::simple;
  FillMethod fillMethod = FillMethod::horizontal;
  float fillAmount = 1;
  // Shrinks the drawn sprite to its own aspect inside the rectangle, centred.
  bool preserveAspect = false;
};

}  // namespace engine
