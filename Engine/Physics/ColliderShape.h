#pragma once

#include "Engine/UI/Vector3.h"

namespace engine {

// The form a rigid body collides with, in its object's own axes, centred on its origin.
struct ColliderShape {
  enum class Kind { box, cylinder };

  Kind kind = Kind::box;
  // Box: the full size along each axis. Cylinder: x is the diameter and y the height, about y.
  Vector3 size = Vector3::one();

  static constexpr ColliderShape box(Vector3 size) { return {Kind::box, size}; }
  static constexpr ColliderShape cylinder(float radius, float height) {
    return {Kind::cylinder, {radius * 2, height, radius * 2}};
  }
};

}  // namespace engine
