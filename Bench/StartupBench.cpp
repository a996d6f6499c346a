// The start-up's own work, in one process: from nothing to the window's first present (the
// window under SDL's dummy video driver, the platform, the persistent scene), and a fresh
// board's first frame with every sprite read from disk, with the heap it leaves in use.

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/GameWindow.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Platform/GamePlatform.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/PersistentScene.h"
#include "Scenes/SceneRegistry.h"
#include "Support/TemporaryFolder.h"

namespace {

// At this step length, the 600-frame limit allows ten seconds of game time before the loop gives
// up.
constexpr float frameTime = 1.0f / 60.0f;
constexpr int mostFrames = 600;

// Adds blocks malloc maps directly (hblkhd) to those in its arenas (uordblks); without the first,
// large buffers would be missing from the figure.
double heapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void BM_StartToFirstPresent(benchmark::State& state) {
  // The zero keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    const testing_support::TemporaryFolder data;
    engine::Engine engine;
    engine::GameWindow window(engine);
    GamePlatform::Options options;
    options.dataDir = data.path();
    GamePlatform::provide(engine, options);
    registerScenes(engine.sceneManager());
    engine.sceneManager().loadSceneAsync(PersistentScene::buildIndex);
    int frames = 0;
    // The frame count grows only after a render that returned false, so a first render that
    // succeeds ends the loop with frames at 0.
    do {
      window.pollEvents();
      engine.step(frameTime);
    } while (!window.render() && ++frames < mostFrames);
    if (window.presentedFrames() == 0) state.SkipWithError("nothing was presented");
  }
}
BENCHMARK(BM_StartToFirstPresent)->Unit(benchmark::kMillisecond);

void BM_BoardFirstFrame(benchmark::State& state) {
  double heapAfter = 0;
  for (auto _ : state) {
    const testing_support::TemporaryFolder data;
    engine::Engine engine;
    GamePlatform::Options options;
    options.dataDir = data.path();
    options.headless = true;
    GamePlatform::provide(engine, options);
    registerScenes(engine.sceneManager());
    engine.sceneManager().loadSceneAsync(GameSceneBuilder::buildIndex);
    // One step is enough: it completes the load request before it starts and updates components,
    // so the scene can be looked up right after.
    engine.step(frameTime);
    engine::Scene* scene = engine.sceneManager().sceneByBuildIndex(GameSceneBuilder::buildIndex);
    if (!scene) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    // Switched off before the render, so the overlay is not part of the measured frame.
    if (engine::GameObject* overlay = scene->find("OverlayCanvas")) overlay->setActive(false);
    engine::OffscreenRenderer renderer(540, 960);
    renderer.render(engine, true);
    // Read while engine, scene and renderer are still alive, so their memory counts. A later
    // iteration overwrites it, and the counter shows the last.
    heapAfter = heapInUseMegabytes();
  }
  state.counters["heap_MB_after_frame"] = heapAfter;
}
BENCHMARK(BM_BoardFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
