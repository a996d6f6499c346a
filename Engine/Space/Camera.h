#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/Vector3.h"

namespace engine {

// A perspective view along its object's forward direction (the object needs a Transform3D).
class Camera : public Component {
 public:
  // Vertical, in degrees.
  float fieldOfView = 60;
  // Width over height of the view.
  float aspect = 1;
  float nearClipPlane = 0.1f;

  Vector3 forward() const;
  // The horizontal half angle of the view, in degrees.
  float horizontalHalfAngle() const;
};

}  // namespace engine
