#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace services {

// Work for the main thread at a moment of game time: each task runs at the start of the first
// frame at or after its time, never in the frame that scheduled it, in the order of the times
// and, for equal times, of scheduling. Tasks still waiting when the queue goes never run. The
// engine holds the times, so an idle frame loop sleeps until the next one.
class GameTimeQueue {
 public:
  GameTimeQueue();

  // Call on the main thread, while an engine runs.
  void schedule(double delaySeconds, std::function<void()> task);
  std::size_t pendingCount() const { return *pending_; }

 private:
  std::shared_ptr<std::size_t> pending_;
};

}  // namespace services
