/*
 * Passes tasks from any thread to the main thread through a locked list.
 */
#include "Engine/Core/MainThread.h"

#include "Engine/Core/Engine.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
  std::function<void()> wake;
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // Copied under the lock but called after it is released, so a handler that uses this queue
    // cannot deadlock.
    wake = wake_;
  }
  posted_.notify_all();
  if (wake) wake();
}

bool MainThreadQueue::waitForWork(std::chrono::duration<double> longest) {
  std::unique_lock lock(mutex_);
  // The predicate returns at once for tasks already queued and ignores spurious wakeups.
  return posted_.wait_for(lock, longest, [this] { return !tasks_.empty(); });
}

void MainThreadQueue::setWakeHandler(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

std::vector<std::function<void()>> MainThreadQueue::takeAll() {
  const std::lock_guard lock(mutex_);
  // Tasks posted while this batch runs land in the next one.
  return std::exchange(tasks_, {});
}

std::shared_ptr<MainThreadQueue> MainThread::queue() { return Engine::current().mainThreadQueue(); }

void MainThread::post(std::function<void()> task) { queue()->post(std::move(task)); }

}  // namespace engine
