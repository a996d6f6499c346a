/*
 * Owns the Bullet world and the list of enabled bodies. A step first puts newly listed bodies into
 * the simulation, then advances it, then copies the poses back. Bodies are listed by pointer and
 * not owned, so each must be removed before it is destroyed.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Physics/RigidBody.h"

namespace engine {

// The order matters: world is built from the members above it and destroyed before them.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<RigidBody*> bodies;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { setGravity({0, -9.81f, 0}); }

PhysicsWorld::~PhysicsWorld() {
  // Bullet holds raw pointers to the bodies, so they are taken out while the world still exists.
  for (RigidBody* body : impl_->bodies) body->leaveWorld(impl_->world);
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (auto* world = findPlatform<PhysicsWorld>(engine)) return *world;
  engine.provide(std::make_shared<PhysicsWorld>());
  return platform<PhysicsWorld>(engine);
}

void PhysicsWorld::setGravity(Vector3 gravity) { impl_->world.setGravity({gravity.x, gravity.y, gravity.z}); }

void PhysicsWorld::step(float seconds) {
  if (seconds <= 0) return;
  // With the default arguments a step longer than 1/60 s would advance only one 1/60 s substep.
  for (RigidBody* body : impl_->bodies) body->enterWorld(impl_->world);
  impl_->world.stepSimulation(seconds, 0);
  for (RigidBody* body : impl_->bodies) body->syncPlacement();
}

void PhysicsWorld::stepForFrame(std::int64_t frame, float seconds) {
  // Every enabled body calls this in its update; the frame number lets only the first call
  // through.
  if (!autoSimulation || frame == lastSteppedFrame_) return;
  lastSteppedFrame_ = frame;
  step(seconds);
}

void PhysicsWorld::add(RigidBody& body) {
  if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &body) != impl_->bodies.end()) return;
  impl_->bodies.push_back(&body);
}

void PhysicsWorld::remove(RigidBody& body) {
  const auto found = std::find(impl_->bodies.begin(), impl_->bodies.end(), &body);
  if (found == impl_->bodies.end()) return;
  impl_->bodies.erase(found);
  // Does nothing for a body that was listed but never reached a step.
  body.leaveWorld(impl_->world);
}

}  // namespace engine
