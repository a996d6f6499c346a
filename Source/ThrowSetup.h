#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Space/Quaternion.h"
#include "Engine/Space/Transform3D.h"
#include "Engine/UI/Vector3.h"

// The launch values the dice and coin rollers draw for a throw, and their reading of a rest pose.
class ThrowSetup {
 public:
  // One body's pose at one recorded step, in world space.
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion quaternion;
  };

  // Where die j of a throw of count dice starts, from its spawn point.
  static engine::Vector3 spawnOffset(int count, int die);
  static engine::Vector3 launchVelocity(int count, int die);
  // A random direction from a cube of the given half width; zero when it is too short to point.
  static engine::Vector3 spinAxis(float halfWidth);
  // Throws of more than two spin harder, either way.
  static float spinSpeed(int count, float low, float high);
  // Three turns by random degrees about x, y and z, applied about z, then x, then y.
  static engine::Quaternion randomOrientation();
  // Swaps random pairs of flags the given number of times.
  static void shuffleFlags(std::vector<bool>& flags, int swaps);
  // Degrees from 0 to 180; 0 when either direction has no length.
  static float angleBetween(engine::Vector3 a, engine::Vector3 b);

  // Steps the world until the first count bodies all rest, for at most maxSteps steps, keeping
  // each body's world pose of every step in its row; answers the steps recorded.
  static int record(engine::PhysicsWorld& world, const std::vector<engine::Ref<engine::RigidBody>>& bodies, int count,
                    int maxSteps, float stepSeconds, std::vector<std::vector<Pose>>& poses);

  // Puts the first count replay objects at the poses of a recorded step.
  static void placeReplay(const std::vector<engine::Ref<engine::Transform3D>>& replays,
                          const std::vector<std::vector<Pose>>& poses, int count, int step);

  // Hides every replay object, then shows the first count of them (no more than there are).
  static void showReplays(const std::vector<engine::Ref<engine::Transform3D>>& replays, int count);

  // The recorded step a replay shows after the given seconds; playing ends at the last one.
  static int replayStep(float seconds, float stepsPerSecond, int recordedSteps, bool& playing);
};
