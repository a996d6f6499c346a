#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/Vector2.h"

namespace engine {

// The root of an interface tree: a rectangle of a fixed size in canvas units, shown scaled to
// the window with its aspect kept (letterboxed). Canvases draw and take clicks in order of
// sortingOrder, then scene order; a later canvas lies on top.
class Canvas : public Component {
 public:
  Vector2 referenceSize{1080, 1920};
  int sortingOrder = 0;

  Vector2 size() const { return referenceSize; }
};

}  // namespace engine
