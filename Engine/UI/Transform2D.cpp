/*
 * Builds, inverts and takes apart affine maps, whose columns (a, b) and (c, d) are the images of
 * the x and y axes.
 */
#include "Engine/UI/Transform2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Transform2D Transform2D::compose(Vector2 translation, float rotationDegrees, Vector2 scale) {
  const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  // Most objects are upright; the draw list composes every object's transform each frame.
  const bool upright = rotationDegrees == 0;
  const float cosine = upright ? 1.0f : std::cos(radians);
  const float sine = upright ? 0.0f : std::sin(radians);
  // A turn of 90 degrees with scale (2, 3) gives the columns (0, 2) and (-3, 0).
  return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
}

Transform2D Transform2D::inverse() const {
  const float det = determinant();
  if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  const float ia = d / det;
  const float ib = -b / det;
  const float ic = -c / det;
  const float id = a / det;
  // The offset is the inverted linear part applied to the negated translation: scale 2 with tx 10
  // gives 0.5 and -5, which sends 10 back to 0.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Lies between -180 and 180, so a turn of 270 reads back as -90.
float Transform2D::rotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }

Vector2 Transform2D::axisScale() const { return {std::hypot(a, b), std::hypot(c, d)}; }

}  // namespace engine
