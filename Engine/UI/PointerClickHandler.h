#pragma once

#include "Engine/UI/Vector2.h"

namespace engine {

struct PointerEvent {
  // Where the pointer was released, in canvas space.
  Vector2 position;
};

// Implemented by components that answer clicks. A click goes to the topmost raycast target under
// the pointer and from there to the nearest enabled handler on its object or above it.
class PointerClickHandler {
 public:
  virtual void onPointerClick(const PointerEvent& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

}  // namespace engine
