#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"

namespace testing_support {

// Drives an engine on a manual clock: nothing in a test sleeps. The engine has its UIInput.
class Harness {
 public:
  static constexpr float frameTime = 1.0f / 60.0f;
  static constexpr int testSceneIndex = 100;

  explicit Harness(std::uint64_t seed = 1);

  engine::Engine& engine() { return engine_; }
  void frames(int count, float deltaSeconds = frameTime);
  // Steps whole frames of frameTime until at least the given seconds of game time have passed.
  void advance(double seconds);
  // Steps frames until the condition holds; false when it did not within maxSeconds.
  bool runUntil(const std::function<bool()>& condition, double maxSeconds = 60);
  // Loads a scene built by the given function and steps the one frame its load takes.
  engine::Scene& loadScene(std::function<void(engine::Scene&)> build, int buildIndex = testSceneIndex);

 private:
  engine::Engine engine_;
};

}  // namespace testing_support
