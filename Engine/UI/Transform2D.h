#pragma once

#include "Engine/UI/Vector2.h"

namespace engine {

// An affine map of the plane: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform2D {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  static Transform2D translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
  // Scale first, then rotation by degrees counter-clockwise, then translation.
  static Transform2D compose(Vector2 translation, float rotationDegrees, Vector2 scale);

  Vector2 apply(Vector2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  Vector2 applyToVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // The inverse map; a degenerate map (zero scale) inverts to one that sends everything to the origin.
  Transform2D inverse() const;
  // The rotation of the x axis, in degrees counter-clockwise.
  float rotationDegrees() const;
  // Lengths of the images of the unit x and y vectors.
  Vector2 axisScale() const;

  // (this * other) applies other first.
  Transform2D operator*(const Transform2D& other) const {
    return {a * other.a + c * other.b,   b * other.a + d * other.b,   a * other.c + c * other.d,
            b * other.c + d * other.d,   a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty};
  }
  friend bool operator==(const Transform2D&, const Transform2D&) = default;
};

}  // namespace engine
