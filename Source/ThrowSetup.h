#pragma once

#include <vector>

#include "Engine/Space/Quaternion.h"
#include "Engine/UI/Vector3.h"

// The launch values the dice and coin rollers draw for a throw, and their reading of a rest pose.
class ThrowSetup {
 public:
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
};
