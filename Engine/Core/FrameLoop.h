#pragma once

#include <functional>

namespace engine {

class Engine;

// Runs the engine in real time at its target frame rate until a hook asks to stop. When frames
// stop changing what the player sees, the loop idles: it steps only a few times a second and
// when a timed routine wait or a delayed call falls due, and wakes at once for input or for work
// posted from another thread. Game time still follows real time.
class FrameLoop {
 public:
  // Steps per second while idle, for behaviour that counts time in its updates.
  static constexpr double idleRate = 10;
  // Frames in a row that change nothing before the loop idles.
  static constexpr int quietFramesBeforeIdle = 3;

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
};

}  // namespace engine
