/*
 * Hands delayed tasks to the engine's clock and counts those that have not run yet.
 */
#include "Services/GameTimeQueue.h"

#include <utility>

#include "Engine/Core/Engine.h"

namespace services {

GameTimeQueue::GameTimeQueue() : pending_(std::make_shared<std::size_t>(0)) {}

void GameTimeQueue::schedule(double delaySeconds, std::function<void()> task) {
  engine::Engine& engine = engine::Engine::current();
  ++*pending_;
  // The lambda holds the counter weakly: once the queue is destroyed, lock() gives null and the
  // task is skipped.
  engine.runAt(engine.clock().time + delaySeconds, [weak = std::weak_ptr<std::size_t>(pending_), task = std::move(task)] {
    const auto pending = weak.lock();
    if (!pending) return;
    // Counted down first, so a running task no longer counts itself as pending.
    --*pending;
    task();
  });
}

}  // namespace services
