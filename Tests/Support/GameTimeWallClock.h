#pragma once

#include <chrono>

#include "Engine/Core/Time.h"
#include "Engine/Device/WallClock.h"

namespace testing_support {

// A wall clock that moves with the manual game clock, so that waits in local time can be
// counted down frame by frame.
class GameTimeWallClock : public engine::WallClock {
 public:
  TimePoint now() const override {
    return origin_ + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(engine::Time::time()));
  }

 private:
  TimePoint origin_ = std::chrono::system_clock::now();
};

}  // namespace testing_support
