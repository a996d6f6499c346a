#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Space/Quaternion.h"
#include "Engine/UI/Vector3.h"

namespace engine {

// An object's placement in 3D space, relative to the nearest ancestor that has one.
class Transform3D : public Component {
 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  static Transform3D* of(const GameObject& object);
  Transform3D* parent() const;

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void setPosition(Vector3 worldPosition);
  void setRotation(Quaternion worldRotation);
  // A point of this object's space in world space.
  Vector3 transformPoint(Vector3 local) const;

  Vector3 right() const { return rotation().rotate({1, 0, 0}); }
  Vector3 up() const { return rotation().rotate({0, 1, 0}); }
  Vector3 forward() const { return rotation().rotate({0, 0, 1}); }
};

}  // namespace engine
