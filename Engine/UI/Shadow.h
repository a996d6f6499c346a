#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Vector2.h"

namespace engine {

// A drop shadow: the object's graphic drawn once more beneath it, offset and in one colour.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{4, -4};
};

}  // namespace engine
