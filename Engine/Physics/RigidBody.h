#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Physics/ColliderShape.h"
#include "Engine/Space/Quaternion.h"
#include "Engine/UI/Vector3.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

// A body of the engine's physics world, in the world while its object is active. Its object's
// Transform3D gives the starting pose and follows the simulated one. A mass of 0 makes it static.
// The shape and the materials are read when the body first joins a step or is first posed.
class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  ColliderShape shape;
  float mass = 1;
  float friction = 0.5f;
  float restitution = 0;
  float linearDamping = 0;
  float angularDamping = 0;
  float rollingFriction = 0;
  float spinningFriction = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  // Setting a pose or a velocity wakes the body, so that the next step moves it.
  void setLocalPosition(Vector3 localPosition);
  void setRotation(Quaternion worldRotation);
  void setLinearVelocity(Vector3 velocity);
  // World space, radians per second.
  void setAngularVelocity(Vector3 velocity);

  // The simulated pose, in world space.
  Vector3 position() const;
  Quaternion rotation() const;
  // At rest and no longer simulated.
  bool isSleeping() const;

 private:
  friend class PhysicsWorld;

  void ensureBody();
  void wake();
  void enterWorld(btDiscreteDynamicsWorld& world);
  void leaveWorld(btDiscreteDynamicsWorld& world);
  // Moves the object's placement to the body's world transform.
  void syncPlacement();

  std::unique_ptr<btCollisionShape> collider_;
  std::unique_ptr<btRigidBody> body_;
  bool inWorld_ = false;
};

}  // namespace engine
