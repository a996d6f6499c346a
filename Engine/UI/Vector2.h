/*
 * Two-float arithmetic for canvas points and sizes, held by value. The binary operators do the
 * calculation, and the compound assignments, lerp and distance are built on them.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or size in canvas units (y points up).
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 half() { return {0.5f, 0.5f}; }
  // The factor is not clamped: from (0, 0) to (10, 0), 1.5 gives (15, 0).
  static Vector2 lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // (3, 4) becomes (0.6, 0.8). A length of 1e-5 or less gives zero, which avoids dividing by
  // almost nothing.
  Vector2 normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? Vector2{x / length, y / length} : zero();
  }
  // Component-wise product.
  Vector2 scaled(Vector2 other) const { return {x * other.x, y * other.y}; }

  constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  Vector2& operator*=(float factor) { return *this = *this * factor; }
  friend constexpr Vector2 operator*(float factor, Vector2 v) { return v * factor; }
  // Compares the floats exactly, without tolerance, so results reached by different calculations
  // may differ.
  friend constexpr bool operator==(Vector2, Vector2) = default;
};

}  // namespace engine
