#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace services {

// Work for the main thread at a moment of game time: each task runs at the start of the first
// frame at or after its time, never in the frame that scheduled it, in the order of the times
// and, for equal times, of scheduling. Tasks still waiting when the queue goes never run.
class GameTimeQueue {
 public:
  GameTimeQueue();

  // Call on the main thread.
  void schedule(double delaySeconds, std::function<void()> task);
  std::size_t pendingCount() const { return state_->tasks.size(); }

 private:
  struct Task {
    std::int64_t scheduledFrame;
    std::function<void()> run;
  };
  struct State {
    std::multimap<double, Task> tasks;
    bool pumpPosted = false;
  };

  static void postPump(const std::shared_ptr<State>& state);
  static void pump(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace services
