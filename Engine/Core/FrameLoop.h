#pragma once

#include <functional>

namespace engine {

class Engine;

// Runs the engine in real time at its target frame rate until a hook asks to stop.
class FrameLoop {
 public:
  struct Hooks {
    std::function<bool()> pollEvents;  // false ends the loop
    std::function<void()> afterFrame;
  };

  // quitAfterSeconds <= 0 runs until pollEvents answers false.
  static void run(Engine& engine, const Hooks& hooks, double quitAfterSeconds = 0);
};

}  // namespace engine
