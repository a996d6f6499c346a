#pragma once

#include <cstdint>

namespace engine {

// Game time of the running engine, read by components and routines.
class Time {
 public:
  static double time();
  static float deltaTime();
  static std::int64_t frameCount();
  // Wall-clock seconds since the engine started, for real-time measurements.
  static double realtimeSinceStartup();
};

}  // namespace engine
