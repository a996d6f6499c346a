// One engine frame with a busy scene: 2,000 objects, each with a component that updates and a
// routine that waits, the way most of the game's objects spend their frames.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"

namespace {

// Fills a scene with Ticking components and times Engine::step on it. Starting a component
// launches two routines that stay suspended, so a measured step pays for the updates and for
// looking after the waits. Checks around the timed loop make sure that the scene has loaded and
// that the routines are still waiting.
constexpr float frameTime = 1.0f / 60.0f;
constexpr int objectCount = 2000;
constexpr int benchSceneIndex = 100;

class Ticking : public engine::Component {
 public:
  std::int64_t updates = 0;
  bool ready = false;

  void start() override {
    startRoutine(pauseNow(), "pauseNow");
    startRoutine(waitForReady(), "waitForReady");
  }
  void update() override { ++updates; }

 private:
  engine::Routine pauseNow() {
    // Ten seconds are about 600 frames of 1/60 s, so this routine rarely wakes.
    for (;;) co_await engine::seconds(10);
  }
  // Nothing sets ready, so the condition stays false and the routine keeps waiting for the whole
  // run.
  engine::Routine waitForReady() { co_await engine::waitUntil([this] { return ready; }); }
};

void buildScene(engine::Scene& scene) {
  for (int i = 0; i < objectCount; ++i) scene.createObject("ticking " + std::to_string(i)).addComponent<Ticking>();
}

void BM_EngineFrame(benchmark::State& state) {
  engine::Engine engine(7);
  engine.sceneManager().registerScene(benchSceneIndex, "bench scene", buildScene);
  engine.sceneManager().loadSceneAsync(benchSceneIndex);
  // Lets the scene load and its components start before anything is timed.
  for (int i = 0; i < 3; ++i) engine.step(frameTime);
  engine::Scene* scene = engine.sceneManager().sceneByBuildIndex(benchSceneIndex);
  if (!scene || scene->rootCount() != objectCount) {
    state.SkipWithError("the bench scene did not load");
    return;
  }
  for (auto _ : state) engine.step(frameTime);
  const auto* first = scene->root(0).getComponent<Ticking>();
  if (first->runningRoutineCount() != 2) state.SkipWithError("the routines did not keep waiting");
  state.counters["objects"] = objectCount;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
