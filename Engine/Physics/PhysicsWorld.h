#pragma once

#include <cstdint>
#include <memory>

#include "Engine/UI/Vector3.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Engine;
class RigidBody;

// The engine's rigid-body world. It steps itself once a frame by the frame time while
// autoSimulation holds; with it off, the world moves only when step() is called.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the engine, made on first use.
  static PhysicsWorld& of(Engine& engine);

  bool autoSimulation = true;

  void setGravity(Vector3 gravity);
  // Advances by exactly the given seconds, in substeps of that length (no fixed 1/60 s cap),
  // then moves every body's placement to its simulated pose.
  void step(float seconds);
  // The automatic step: the first call of a frame steps when autoSimulation holds.
  void stepForFrame(std::int64_t frame, float seconds);

 private:
  friend class RigidBody;

  // A body joins the simulation at the next step, so that its settings made after it was
  // enabled still count.
  void add(RigidBody& body);
  void remove(RigidBody& body);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::int64_t lastSteppedFrame_ = -1;
};

}  // namespace engine
