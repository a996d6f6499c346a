/*
 * Splits the object's rotation into pitch, yaw and roll, then replaces the yaw with half the
 * parent camera's horizontal angle, signed.
 */
#include "Source/CameraFOVPlane.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Space/Camera.h"
#include "Engine/Space/Transform3D.h"

void CameraFOVPlane::start() {
  const engine::GameObject* parent = gameObject().parent();
  const engine::Camera* camera = parent ? parent->getComponent<engine::Camera>() : nullptr;
  engine::Transform3D* placement = engine::Transform3D::of(gameObject());
  if (!camera || !placement) return;
  // Keep pitch and roll: only the turn about the up axis changes.
  const engine::Vector3 forward = placement->localRotation.rotate({0, 0, 1});
  // Rounding can push the component just past 1, where asin gives NaN, hence the clamp. A
  // forward.y of 0.5 gives a pitch of -30 degrees.
  const float pitch = -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * 57.29578f;
  const engine::Vector3 up = placement->localRotation.rotate({0, 1, 0});
  const engine::Vector3 right = placement->localRotation.rotate({1, 0, 0});
  // Both y components carry the same pitch factor, which cancels in the ratio.
  const float roll = std::atan2(right.y, up.y) * 57.29578f;
  placement->localRotation = engine::Quaternion::euler(pitch, sign * camera->horizontalHalfAngle(), roll);
}
