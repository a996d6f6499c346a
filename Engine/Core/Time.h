#pragma once

#include <cstdint>

namespace engine {

// Game time of the running engine, read by components and routines.
class Time {
 public:
  // Game time is a sum of frame times and rounds: a wait or delayed call this close to its due
  // time counts as due.
  static constexpr double dueTolerance = 1e-9;

  static double time();
  static float deltaTime();
  static std::int64_t frameCount();
  // Wall-clock seconds since the engine started, for real-time measurements.
  static double realtimeSinceStartup();
};

}  // namespace engine
