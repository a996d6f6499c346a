/*
 * Derives world placement from local values on each call by recursing through the ancestors that
 * have a Transform3D; nothing is cached, so a moved ancestor takes effect at once. The setters run
 * the same chain backwards and store only local values.
 */
#include "Engine/Space/Transform3D.h"

#include "Engine/Core/GameObject.h"

namespace engine {
namespace {

Vector3 scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// An axis with zero scale gives 0 rather than infinity, so the original coordinate on that axis
// cannot be recovered.
Vector3 unscaled(Vector3 a, Vector3 b) {
  const auto divide = [](float value, float by) { return by != 0 ? value / by : 0; };
  return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace

Transform3D* Transform3D::of(const GameObject& object) { return object.getComponent<Transform3D>(); }

Transform3D* Transform3D::parent() const {
  const GameObject* above = gameObject().parent();
  return above ? above->getComponentInParent<Transform3D>() : nullptr;
}

Vector3 Transform3D::position() const {
  const Transform3D* above = parent();
  return above ? above->transformPoint(localPosition) : localPosition;
}

Quaternion Transform3D::rotation() const {
  const Transform3D* above = parent();
  return above ? above->rotation() * localRotation : localRotation;
}

Vector3 Transform3D::lossyScale() const {
  const Transform3D* above = parent();
  return above ? scaled(above->lossyScale(), localScale) : localScale;
}

void Transform3D::setPosition(Vector3 worldPosition) {
  const Transform3D* above = parent();
  // Undoes transformPoint in reverse order: offset, rotation, scale. With an unrotated parent at x
  // = 10 scaled by 2, world x = 14 is stored as (14 - 10) / 2 = 2.
  localPosition = above ? unscaled(above->rotation().inverse().rotate(worldPosition - above->position()), above->lossyScale())
                        : worldPosition;
}

void Transform3D::setRotation(Quaternion worldRotation) {
  const Transform3D* above = parent();
  localRotation = above ? above->rotation().inverse() * worldRotation : worldRotation;
}

Vector3 Transform3D::transformPoint(Vector3 local) const {
  // Scale must come before rotation, since it applies along the object's own axes.
  return rotation().rotate(scaled(lossyScale(), local)) + position();
}

}  // namespace engine
