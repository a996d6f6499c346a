#pragma once

#include <chrono>
#include <functional>

namespace engine {

class Engine;

// Runs the engine in real time at its target frame rate until a hook asks to stop. When frames
// stop changing what the player sees, the loop idles: it steps only a few times a second and
// when a timed routine wait or a delayed call falls due, and wakes at once for input or for work
// posted from another thread. Game time still follows real time. A running loop also steps
// early, before the frame's time is up, when work is posted (a backend reply runs at once, not a
// frame later) or a timed wait falls due (it ends on its time, not at the next frame).
class FrameLoop {
 public:
  // Steps per second while idle, for behaviour that counts time in its updates (a hint's delay,
  // a countdown's seconds): a fifth of a second late is not seen, and each idle step walks the
  // whole screen again from a cold cache.
  static constexpr double idleRate = 5;
  // The longest step a stall (a debugger, a suspended laptop) turns into: twice the idle step,
  // so that an idle step, woken a little late, keeps all of its time and game time keeps pace.
  static constexpr double longestStep = 2 / idleRate;
  // Frames in a row that change nothing before the loop idles.
  static constexpr int quietFramesBeforeIdle = 3;
  // Early steps in a row before the loop keeps its frame time, so that work posting more work
  // cannot spin it.
  static constexpr int earlyStepsInARow = 8;
  // How far past a due time an early step runs, so that rounding cannot leave the wait unfinished.
  static constexpr double dueMargin = 2e-4;

  struct Hooks {
    std::function<bool()> pollEvents;  // false ends the loop
    std::function<void()> afterFrame;
    // Whether the frame just run changed what the player sees; without it every frame does.
    std::function<bool()> frameChanged;
    // Waits at most the given seconds for input or posted work; without it the loop waits for
    // posted work only.
    std::function<void(double)> waitForEvents;
  };

  // quitAfterSeconds <= 0 runs until pollEvents answers false.
  static void run(Engine& engine, const Hooks& hooks, double quitAfterSeconds = 0);
  // How long an idle loop may wait before the next step.
  static double idleWait(Engine& engine);

 private:
  // When the earliest timed wait or delayed call falls due, counted from the last step's start;
  // never when nothing waits or what waits is already due.
  static std::chrono::steady_clock::time_point dueWakeTime(Engine& engine, std::chrono::steady_clock::time_point stepStart);
};

}  // namespace engine
