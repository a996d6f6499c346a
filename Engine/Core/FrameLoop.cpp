/*
 * Each pass polls, steps the engine by the elapsed time, then waits in one of two ways: an idle
 * wait after enough unchanged frames, or a frame-paced one. Both ask the engine for its next due
 * time after the step, so they see what that step scheduled.
 */
#include "Engine/Core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/Core/Engine.h"

namespace engine {

double FrameLoop::idleWait(Engine& engine) {
  const double tick = 1.0 / idleRate;
  const auto due = engine.secondsUntilNextDue();
  // With a tick of 0.2 s, work due in 0.05 s gives 0.05, work due in 3 s gives 0.2 and overdue
  // work gives 0.
  return due ? std::clamp(*due, 0.0, tick) : tick;
}

std::chrono::steady_clock::time_point FrameLoop::dueWakeTime(Engine& engine, std::chrono::steady_clock::time_point stepStart) {
  using Clock = std::chrono::steady_clock;
  const auto due = engine.secondsUntilNextDue();
  // Work already due waits for the next frame as usual; only a wait ending before it wakes early.
  if (!due || *due <= 0) return Clock::time_point::max();
  return stepStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*due + dueMargin));
}

void FrameLoop::run(Engine& engine, const Hooks& hooks, double quitAfterSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto startedAt = Clock::now();
  auto previous = startedAt;
  int quietFrames = 0;
  int earlySteps = 0;
  while (!hooks.pollEvents || hooks.pollEvents()) {
    const auto frameStart = Clock::now();
    const double elapsed = std::chrono::duration<double>(frameStart - previous).count();
    previous = frameStart;
    // A 10 s stall advances game time by only 0.4 s.
    engine.step(static_cast<float>(std::min(elapsed, longestStep)));
    if (hooks.afterFrame) hooks.afterFrame();
    // Without a frameChanged hook the count stays 0, so the loop never idles.
    quietFrames = hooks.frameChanged && !hooks.frameChanged() ? quietFrames + 1 : 0;
    const double running = std::chrono::duration<double>(Clock::now() - startedAt).count();
    if (quitAfterSeconds > 0 && running >= quitAfterSeconds) break;
    if (quietFrames >= quietFramesBeforeIdle) {
      // The wait counts from the step's start, which its due times are measured from.
      const double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
      const double untilDue = std::max(0.0, idleWait(engine) - spent);
      // The break above leaves running below the limit, so this stays positive: at 9.95 s of 10 it
      // waits at most about 0.05 s.
      const double wait = quitAfterSeconds > 0 ? std::min(untilDue, quitAfterSeconds - running) : untilDue;
      if (hooks.waitForEvents) {
        hooks.waitForEvents(wait);
      } else {
        engine.mainThreadQueue()->waitForWork(std::chrono::duration<double>(wait));
      }
      continue;
    }
    // At least 1, so a rate of zero or below cannot break the division.
    const int rate = std::max(1, engine.targetFrameRate());
    const auto frameEnd = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const auto wakeAt = std::min(frameEnd, dueWakeTime(engine, frameStart));
    // After eight early steps in a row this sleep ignores the queue; work posted meanwhile waits
    // for the next step.
    if (earlySteps >= earlyStepsInARow) {
      std::this_thread::sleep_until(wakeAt);
      earlySteps = 0;
    } else if (engine.mainThreadQueue()->waitForWork(wakeAt - Clock::now())) {
      ++earlySteps;
    } else {
      earlySteps = 0;
    }
  }
}

}  // namespace engine
