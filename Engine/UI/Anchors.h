#pragma once

#include "Engine/UI/Vector2.h"

namespace engine {

// Where a rectangle hangs in its parent, as fractions of the parent's rectangle (0,0 lower left).
struct Anchors {
  Vector2 min = Vector2::half();
  Vector2 max = Vector2::half();

  static constexpr Anchors at(Vector2 point) { return {point, point}; }
  static constexpr Anchors center() { return at({0.5f, 0.5f}); }
  static constexpr Anchors top() { return at({0.5f, 1}); }
  static constexpr Anchors bottom() { return at({0.5f, 0}); }
  static constexpr Anchors left() { return at({0, 0.5f}); }
  static constexpr Anchors right() { return at({1, 0.5f}); }
  static constexpr Anchors topLeft() { return at({0, 1}); }
  static constexpr Anchors topRight() { return at({1, 1}); }
  static constexpr Anchors bottomLeft() { return at({0, 0}); }
  static constexpr Anchors bottomRight() { return at({1, 0}); }
  // Fills the parent; sizeDelta then grows or shrinks the rectangle against it.
  static constexpr Anchors stretch() { return {{0, 0}, {1, 1}}; }
  static constexpr Anchors stretchTop() { return {{0, 1}, {1, 1}}; }
  static constexpr Anchors stretchBottom() { return {{0, 0}, {1, 0}}; }
  friend constexpr bool operator==(const Anchors&, const Anchors&) = default;
};

}  // namespace engine
