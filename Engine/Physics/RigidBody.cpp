/*
 * Ties a component to a Bullet body that is built late, on the first step or the first set pose or
 * velocity. Enabling only lists it with the PhysicsWorld, which calls enterWorld and syncPlacement
 * around each step. Before the body exists, poses are read from the Transform3D; afterwards the
 * Bullet body is the source and the Transform3D follows.
 */
#include "Engine/Physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Space/Transform3D.h"

namespace engine {
namespace {

btVector3 toBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Normalized because Bullet expects rotations of unit length.
btQuaternion toBullet(Quaternion q) {
  const Quaternion unit = q.normalized();
  return {unit.x, unit.y, unit.z, unit.w};
}
Quaternion fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

std::unique_ptr<btCollisionShape> makeCollider(const ColliderShape& shape) {
  // Bullet takes half sizes: cylinder(0.5, 2) has size (1, 2, 1) and gives (0.5, 1, 0.5), a radius
  // of 0.5 and a half height of 1.
  const btVector3 half = toBullet(shape.size * 0.5f);
  if (shape.kind == ColliderShape::Kind::cylinder) return std::make_unique<btCylinderShape>(half);
  return std::make_unique<btBoxShape>(half);
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() = default;

// Builds the body once; later calls return at once, so materials changed after that don't reach
// Bullet.
void RigidBody::ensureBody() {
  if (body_) return;
  collider_ = makeCollider(shape);
  btVector3 inertia(0, 0, 0);
  // Zero mass keeps zero inertia, which Bullet treats as a body that can't be moved.
  if (mass > 0) collider_->calculateLocalInertia(mass, inertia);
  // No motion state is given; syncPlacement copies the pose instead.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collider_.get(), inertia);
  info.m_friction = friction;
  info.m_restitution = restitution;
  info.m_linearDamping = linearDamping;
  info.m_angularDamping = angularDamping;
  info.m_rollingFriction = rollingFriction;
  info.m_spinningFriction = spinningFriction;
  if (const Transform3D* placement = Transform3D::of(gameObject())) {
    info.m_startWorldTransform = btTransform(toBullet(placement->rotation()), toBullet(placement->position()));
  }
  body_ = std::make_unique<btRigidBody>(info);
}

void RigidBody::onEnable() {
  PhysicsWorld::of(Engine::current()).add(*this);
}

void RigidBody::onDisable() {
  // Removal needs the current engine, so it is skipped when none is running; the world's
  // destructor takes out the bodies it still lists.
  if (Engine::running()) PhysicsWorld::of(Engine::current()).remove(*this);
}

// Harmless after an earlier onDisable, since remove ignores a body that is not listed.
void RigidBody::onDestroy() { onDisable(); }

void RigidBody::update() { PhysicsWorld::of(Engine::current()).stepForFrame(Time::frameCount(), Time::deltaTime()); }

void RigidBody::enterWorld(btDiscreteDynamicsWorld& world) {
  // Called before every step, so a body already inside must not be added twice.
  if (inWorld_) return;
  ensureBody();
  world.addRigidBody(body_.get());
  inWorld_ = true;
}

// body_ is kept, so a body enabled again goes on from its last simulated pose and velocity.
void RigidBody::leaveWorld(btDiscreteDynamicsWorld& world) {
  if (!inWorld_) return;
  world.removeRigidBody(body_.get());
  inWorld_ = false;
}

// Needs body_ to exist, so callers run ensureBody first. activate(true) also restarts the timer
// that leads to sleep.
void RigidBody::wake() {
  body_->forceActivationState(ACTIVE_TAG);
  body_->activate(true);
}

void RigidBody::setLocalPosition(Vector3 localPosition) {
  ensureBody();
  Transform3D* placement = Transform3D::of(gameObject());
  if (placement) placement->localPosition = localPosition;
  btTransform pose = body_->getWorldTransform();
  // Bullet works in world space, so the placement turns the local position into a world one;
  // without a placement the two are the same.
  pose.setOrigin(toBullet(placement ? placement->position() : localPosition));
  body_->setWorldTransform(pose);
  // Keeps Bullet's interpolated pose from lagging at the old place.
  body_->setInterpolationWorldTransform(pose);
  wake();
}

void RigidBody::setRotation(Quaternion worldRotation) {
  ensureBody();
  btTransform pose = body_->getWorldTransform();
  pose.setRotation(toBullet(worldRotation));
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  if (Transform3D* placement = Transform3D::of(gameObject())) placement->setRotation(worldRotation.normalized());
  wake();
}

void RigidBody::setLinearVelocity(Vector3 velocity) {
  ensureBody();
  body_->setLinearVelocity(toBullet(velocity));
  wake();
}

void RigidBody::setAngularVelocity(Vector3 velocity) {
  ensureBody();
  body_->setAngularVelocity(toBullet(velocity));
  wake();
}

Vector3 RigidBody::position() const {
  if (body_) return fromBullet(body_->getWorldTransform().getOrigin());
  const Transform3D* placement = Transform3D::of(gameObject());
  return placement ? placement->position() : Vector3{};
}

Quaternion RigidBody::rotation() const {
  if (body_) return fromBullet(body_->getWorldTransform().getRotation());
  const Transform3D* placement = Transform3D::of(gameObject());
  return placement ? placement->rotation() : Quaternion::identity();
}

bool RigidBody::isSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::syncPlacement() {
  Transform3D* placement = Transform3D::of(gameObject());
  // A static body is not moved by the simulation, so its placement is left alone.
  if (!placement || !body_ || mass <= 0) return;
  placement->setPosition(position());
  placement->setRotation(rotation());
}

}  // namespace engine
