/*
 * Answers the current time from the system clock, overridable by subclasses.
 */
#include "Engine/Device/WallClock.h"

namespace engine {

WallClock::TimePoint WallClock::now() const { return std::chrono::system_clock::now(); }

}  // namespace engine
