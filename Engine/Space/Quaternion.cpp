/*
 * Builds rotations from degrees and turns vectors with them. angleAxis yields the half-angle form,
 * 90 degrees about y becoming (0, 0.707, 0, 0.707), and euler chains three of these. rotate uses
 * the components as they stand, so the quaternion must have unit length or the vector changes
 * length too.
 */
#include "Engine/Space/Quaternion.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180;

}  // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  const float half = degrees * radiansPerDegree / 2;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
  return angleAxis(yDegrees, {0, 1, 0}) * angleAxis(xDegrees, {1, 0, 0}) * angleAxis(zDegrees, {0, 0, 1});
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negation are the same rotation, hence the absolute value. The cap keeps a
  // rounded product just above 1 from making acos return NaN.
  const float cosine = std::min(1.0f, std::abs(dot(a.normalized(), b.normalized())));
  return 2 * std::acos(cosine) / radiansPerDegree;
}

Quaternion Quaternion::normalized() const {
  const float length = norm();
  if (length < 1e-6f) return identity();
  return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::inverse() const {
  const float squared = x * x + y * y + z * z + w * w;
  // Dividing by the squared length makes this right for non-unit values too; near zero it falls
  // back to the identity instead of dividing.
  if (squared < 1e-12f) return identity();
  return {-x / squared, -y / squared, -z / squared, w / squared};
}

Vector3 Quaternion::rotate(Vector3 v) const {
  // v + 2 w (u x v) + 2 u x (u x v), with u the vector part.
  const Vector3 u{x, y, z};
  const auto cross = [](Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const Vector3 t = cross(u, v) * 2;
  return v + t * w + cross(u, t);
}

}  // namespace engine
