#include "Services/GameTimeQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Time.h"

namespace services {

GameTimeQueue::GameTimeQueue() : state_(std::make_shared<State>()) {}

void GameTimeQueue::schedule(double delaySeconds, std::function<void()> task) {
  state_->tasks.emplace(engine::Time::time() + delaySeconds, Task{engine::Time::frameCount(), std::move(task)});
  postPump(state_);
}

void GameTimeQueue::postPump(const std::shared_ptr<State>& state) {
  if (state->pumpPosted) return;
  state->pumpPosted = true;
  engine::MainThread::post([weak = std::weak_ptr<State>(state)] {
    if (const auto live = weak.lock()) pump(live);
  });
}

void GameTimeQueue::pump(const std::shared_ptr<State>& state) {
  state->pumpPosted = false;
  const double now = engine::Time::time();
  const std::int64_t frame = engine::Time::frameCount();
  for (auto it = state->tasks.begin(); it != state->tasks.end() && it->first <= now;) {
    if (it->second.scheduledFrame >= frame) {
      ++it;
      continue;
    }
    auto run = std::move(it->second.run);
    state->tasks.erase(it);
    try {
      run();
    } catch (const std::exception& caught) {
      engine::Log::error(std::string("scheduled task failed: ") + caught.what());
    }
    // The task may have scheduled more; start over from the earliest.
    it = state->tasks.begin();
  }
  if (!state->tasks.empty()) postPump(state);
}

}  // namespace services
