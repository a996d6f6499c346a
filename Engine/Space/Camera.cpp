/*
 * Derives a camera's view direction from its object's Transform3D, or +Z without one, and its
 * horizontal half angle from the vertical field.
 */
#include "Engine/Space/Camera.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Space/Transform3D.h"

namespace engine {

Vector3 Camera::forward() const {
  const Transform3D* placement = Transform3D::of(gameObject());
  return placement ? placement->forward() : Vector3{0, 0, 1};
}

float Camera::horizontalHalfAngle() const {
  // Aspect scales the tangent, not the angle: 90 degrees at aspect 2 gives atan(2), about 63.4,
  // not 90.
  return std::atan(aspect * std::tan(fieldOfView / 2 * 0.017453292f)) * 57.29578f;
}

}  // namespace engine
