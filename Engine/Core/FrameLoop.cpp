#include "Engine/Core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/Core/Engine.h"

namespace engine {

void FrameLoop::run(Engine& engine, const Hooks& hooks, double quitAfterSeconds) {
  using Clock = std::chrono::steady_clock;
  // A long stall (a debugger, a suspended laptop) must not turn into one giant step.
  constexpr double longestStep = 0.1;
  const auto startedAt = Clock::now();
  auto previous = startedAt;
  while (!hooks.pollEvents || hooks.pollEvents()) {
    const auto frameStart = Clock::now();
    const double elapsed = std::chrono::duration<double>(frameStart - previous).count();
    previous = frameStart;
    engine.step(static_cast<float>(std::min(elapsed, longestStep)));
    if (hooks.afterFrame) hooks.afterFrame();
    if (quitAfterSeconds > 0 && std::chrono::duration<double>(Clock::now() - startedAt).count() >= quitAfterSeconds) {
      break;
    }
    const int rate = std::max(1, engine.targetFrameRate());
    const auto frameEnd = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    std::this_thread::sleep_until(frameEnd);
  }
}

}  // namespace engine
