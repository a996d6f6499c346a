/*
 * The three-float counterpart of Vector2, with the same arithmetic plus depth. A Vector2 turns
 * into a Vector3 silently, while the way back has to be written out because it loses z.
 */
#pragma once

#include <cmath>

#include "Engine/UI/Vector2.h"

namespace engine {

// A position or scale with depth; converts to and from Vector2 by dropping or zeroing z.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  // Left implicit so a Vector2 can be given where a Vector3 is expected; z keeps its default of 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static Vector3 lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

  constexpr Vector2 xy() const { return {x, y}; }
  // Were this implicit too, comparing a Vector2 with a Vector3 would be ambiguous.
  constexpr explicit operator Vector2() const { return xy(); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Depth counts towards the length: (0, 3, 4) becomes (0, 0.6, 0.8).
  Vector3 normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? Vector3{x / length, y / length, z / length} : zero();
  }

  constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  // A Vector2 on the right is converted first, so adding one leaves z as it was.
  Vector3& operator+=(Vector3 other) { return *this = *this + other; }
  Vector3& operator-=(Vector3 other) { return *this = *this - other; }
  Vector3& operator*=(float factor) { return *this = *this * factor; }
  friend constexpr Vector3 operator*(float factor, Vector3 v) { return v * factor; }
  friend constexpr bool operator==(Vector3, Vector3) = default;
};

}  // namespace engine
