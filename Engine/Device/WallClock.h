#pragma once

#include <chrono>

namespace engine {

// The device's local date and time. Tests provide one that follows the manual game clock.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~WallClock() = default;

  virtual TimePoint now() const;
};

}  // namespace engine
