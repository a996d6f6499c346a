#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/Color.h"

namespace engine {

// Something drawn in its object's rectangle; a raycast target takes the clicks that land on it,
// even where it is transparent.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace engine
