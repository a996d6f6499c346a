/*
 * Sets up a dice throw, simulates it ahead of time and plays it back. The first helpers supply
 * starting places, velocities and spins; record then steps the physics world and keeps each die's
 * pose, indexed by die and then by step. For playback, replayStep turns elapsed time into a step
 * and placeReplay moves the visible dice to the poses of that step. The functions keep no state of
 * their own, so the caller owns the pose table and the playing flag.
 */
#include "Source/ThrowSetup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"

namespace {

float randomBetween(float low, float high) { return engine::Random::shared().range(low, high); }

}  // namespace

engine::Vector3 ThrowSetup::spawnOffset(int count, int die) {
  using engine::Vector3;
  // Row count - 1 holds the layout for that many dice: die 2 of 3 starts at {0, 0, 1}.
  static constexpr std::array<std::array<Vector3, 4>, 4> offsets{{
      {{{0, 0, 0}}},
      {{{2.3f, 0, 0}, {-2.3f, 0, 0}}},
      {{{2.3f, 0, -1}, {-2.3f, 0, -1}, {0, 0, 1}}},
      {{{2, 0, -2}, {-2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}},
  }};
  if (count < 1 || count > 4 || die < 0 || die >= count) return {};
  return offsets[count - 1][die];
}

engine::Vector3 ThrowSetup::launchVelocity(int count, int die) {
  if (count > 2) return {randomBetween(-1, 1), randomBetween(-2, 2), 0.7f};
  // A single die flies straight; of two, die 0 drifts to -0.5 and die 1 to 0.5, so they part.
  const float sideways = count == 1 ? 0.0f : (die == 0 ? -0.5f : 0.5f);
  return {sideways, 6, randomBetween(7, 8.5f)};
}

engine::Vector3 ThrowSetup::spinAxis(float halfWidth) {
  const engine::Vector3 axis{randomBetween(-halfWidth, halfWidth), randomBetween(-halfWidth, halfWidth),
                             randomBetween(-halfWidth, halfWidth)};
  const float length = axis.magnitude();
  // A draw too close to zero has no usable direction, so it gives the zero vector and avoids
  // dividing by a tiny length.
  return length > 0.00001f ? axis / length : engine::Vector3{};
}

float ThrowSetup::spinSpeed(int count, float low, float high) {
  // With more than two dice the caller's low and high are ignored.
  return count > 2 ? randomBetween(-7.5f, 7.5f) : randomBetween(low, high);
}

engine::Quaternion ThrowSetup::randomOrientation() {
  // Separate statements fix the order of the draws; as call arguments they could be evaluated in
  // any order.
  const float x = randomBetween(0, 360);
  const float y = randomBetween(0, 360);
  const float z = randomBetween(0, 360);
  return engine::Quaternion::euler(x, y, z);
}

void ThrowSetup::shuffleFlags(std::vector<bool>& flags, int swaps) {
  if (flags.empty()) return;
  const int count = static_cast<int>(flags.size());
  for (int i = 0; i < swaps; ++i) {
    const int a = engine::Random::shared().range(0, count);
    const int b = engine::Random::shared().range(0, count);
    // A plain bool copies the value; auto would hold a proxy into the vector and change with the
    // next assignment.
    const bool held = flags[a];
    flags[a] = flags[b];
    flags[b] = held;
  }
}

int ThrowSetup::replayStep(float seconds, float stepsPerSecond, int recordedSteps, bool& playing) {
  const int step = static_cast<int>(seconds * stepsPerSecond);
  // At 50 steps per second, 0.5 seconds gives step 25; with 20 recorded steps, playing is cleared
  // and 19, the final pose, is returned. With no recorded steps the result is -1, which
  // placeReplay ignores.
  if (step <= recordedSteps - 1) return step;
  playing = false;
  return recordedSteps - 1;
}

float ThrowSetup::angleBetween(engine::Vector3 a, engine::Vector3 b) {
  const float lengths = a.magnitude() * b.magnitude();
  if (lengths <= 0) return 0;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  const float cosine = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f;
}

int ThrowSetup::record(engine::PhysicsWorld& world, const std::vector<engine::Ref<engine::RigidBody>>& bodies, int count,
                       int maxSteps, float stepSeconds, std::vector<std::vector<Pose>>& poses) {
  // The table needs room for count dice and maxSteps steps. Each pose is taken after its step, so
  // entry 0 is not the starting pose. If all dice sleep after the step with index 41, the result
  // is 42; dice still moving at the limit give maxSteps.
  for (int step = 0; step < maxSteps; ++step) {
    world.step(stepSeconds);
    bool allAsleep = true;
    for (int j = 0; j < count; ++j) {
      poses[j][step] = {bodies[j]->position(), bodies[j]->rotation()};
      allAsleep = allAsleep && bodies[j]->isSleeping();
    }
    if (allAsleep) return step + 1;
  }
  return maxSteps;
}

void ThrowSetup::placeReplay(const std::vector<engine::Ref<engine::Transform3D>>& replays,
                             const std::vector<std::vector<Pose>>& poses, int count, int step) {
  if (step < 0) return;
  for (int j = 0; j < count; ++j) {
    replays[j]->setPosition(poses[j][step].position);
    replays[j]->setRotation(poses[j][step].quaternion);
  }
}

void ThrowSetup::showReplays(const std::vector<engine::Ref<engine::Transform3D>>& replays, int count) {
  // Hiding every die first clears those left from a larger earlier throw.
  for (const auto& replay : replays) {
    if (replay) replay->gameObject().setActive(false);
  }
  const int shown = std::clamp(count, 0, static_cast<int>(replays.size()));
  for (int j = 0; j < shown; ++j) {
    if (replays[j]) replays[j]->gameObject().setActive(true);
  }
}
