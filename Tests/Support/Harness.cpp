/*
 * Moves an engine through game time by stepping it by hand, so a test's waits cost only the frames
 * computed. Waiting and scene loading use the fixed frame time, while single runs of frames may
 * choose their own. All of them advance the one engine clock, so their times add up.
 */
#include "Support/Harness.h"

#include <memory>
#include <stdexcept>

#include "Engine/Core/Time.h"
#include "Engine/UI/UIInput.h"

namespace testing_support {

Harness::Harness(std::uint64_t seed) : engine_(seed) {
  // A test taps and types as a player would, so its engine has input from the start.
  engine_.provide(std::make_shared<engine::UIInput>());
}

void Harness::frames(int count, float deltaSeconds) {
  for (int i = 0; i < count; ++i) engine_.step(deltaSeconds);
}

void Harness::advance(double seconds) {
  // The tolerance absorbs rounding in the summed frame times: two seconds should take 120 frames,
  // not a 121st for a tiny remainder.
  const double until = engine_.clock().time + seconds - engine::Time::dueTolerance;
  while (engine_.clock().time < until) engine_.step(frameTime);
}

bool Harness::runUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double until = engine_.clock().time + maxSeconds;
  // The condition is tested before the first step, so one that already holds costs no frame.
  while (!condition()) {
    if (engine_.clock().time >= until) return false;
    engine_.step(frameTime);
  }
  return true;
}

engine::Scene& Harness::loadScene(std::function<void(engine::Scene&)> build, int buildIndex) {
  engine_.sceneManager().registerScene(buildIndex, "test scene " + std::to_string(buildIndex), std::move(build));
  // The load is only requested here; the following step carries it out.
  engine_.sceneManager().loadSceneAsync(buildIndex);
  engine_.step(frameTime);
  engine::Scene* scene = engine_.sceneManager().sceneByBuildIndex(buildIndex);
  if (!scene) throw std::runtime_error("test scene did not load");
  return *scene;
}

}  // namespace testing_support
