#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads; drained at the start of each frame. An idle
// frame loop sleeps on it until work arrives.
class MainThreadQueue {
 public:
  void post(std::function<void()> task);
  std::vector<std::function<void()>> takeAll();
  // Waits until work is queued or the time is up; true when work is queued.
  bool waitForWork(std::chrono::duration<double> longest);
  // Called after every post, on the posting thread, e.g. to wake a window's event wait.
  void setWakeHandler(std::function<void()> wake);

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> tasks_;
  std::function<void()> wake_;
};

class MainThread {
 public:
  // Call on the main thread; the queue stays valid for a worker even after the engine is gone.
  static std::shared_ptr<MainThreadQueue> queue();
  static void post(std::function<void()> task);
};

}  // namespace engine
