#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads; drained at the start of each frame.
class MainThreadQueue {
 public:
  void post(std::function<void()> task);
  std::vector<std::function<void()>> takeAll();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

class MainThread {
 public:
  // Call on the main thread; the queue stays valid for a worker even after the engine is gone.
  static std::shared_ptr<MainThreadQueue> queue();
  static void post(std::function<void()> task);
};

}  // namespace engine
