#pragma once

#include <cmath>

#include "Engine/UI/Vector3.h"

namespace engine {

// A rotation as x, y, z, w. Axes: x right, y up, z forward; a positive turn about x takes +y
// towards +z, about y takes +z towards +x, about z takes +x towards +y. The all-zero value is
// not a rotation: callers that may receive one ask isZero() before using it.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static constexpr Quaternion zero() { return {0, 0, 0, 0}; }
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // Turns about z, then x, then y, by the given degrees.
  static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
  static float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees between two rotations, 0 to 180.
  static float angle(const Quaternion& a, const Quaternion& b);

  float norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
  bool isZero() const { return norm() < 1e-6f; }
  // Unit length; the zero value becomes the identity.
  Quaternion normalized() const;
  Quaternion inverse() const;
  Vector3 rotate(Vector3 v) const;

  // (a * b) applies b first.
  Quaternion operator*(const Quaternion& other) const {
    return {w * other.x + x * other.w + y * other.z - z * other.y, w * other.y - x * other.z + y * other.w + z * other.x,
            w * other.z + x * other.y - y * other.x + z * other.w, w * other.w - x * other.x - y * other.y - z * other.z};
  }
  friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine
