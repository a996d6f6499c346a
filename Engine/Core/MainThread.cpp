#include "Engine/Core/MainThread.h"

#include "Engine/Core/Engine.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
  const std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::vector<std::function<void()>> MainThreadQueue::takeAll() {
  const std::lock_guard lock(mutex_);
  return std::exchange(tasks_, {});
}

std::shared_ptr<MainThreadQueue> MainThread::queue() { return Engine::current().mainThreadQueue(); }

void MainThread::post(std::function<void()> task) { queue()->post(std::move(task)); }

}  // namespace engine
