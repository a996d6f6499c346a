/*
 * Shares one queue among the threads, with a mutex over both the queue and the stop flag.
 */
#include "Server/TaskThreads.h"

#include <utility>

namespace server {

TaskThreads::TaskThreads(std::size_t count) {
  threads_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { run(); });
}

TaskThreads::~TaskThreads() { stop(); }

void TaskThreads::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A second stop finds no threads to join, so the destructor may follow an explicit call.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void TaskThreads::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void TaskThreads::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs unlocked, so other threads can take tasks meanwhile.
    task();
  }
}

}  // namespace server
