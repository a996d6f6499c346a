// The board's hot paths on a full 144-tile board: the no-move check after each match, a hint
// search, one whole frame of the game scene while the tiles are dealt, and a frame at rest in a
// window-sized output, with the hint pulsing and with nothing moving.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Platform/GamePlatform.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneRegistry.h"
#include "Server/BoardDealer.h"
#include "Server/BoardDescription.h"
#include "Server/BoardLayout.h"
#include "Source/MahjongBoard.h"
#include "Support/TemporaryFolder.h"

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// Frames of one deal before it is dealt again, so that every measured frame moves tiles.
constexpr int dealFrames = 90;

engine::Json turtleDeal() {
  const auto layout = server::BoardLayout::load(std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts" / "turtle.json");
  server::DealRandom random(2024, server::RandomPurpose::deal, {3});
  return server::toBoardDescription(server::BoardDealer::deal(layout, random).tiles);
}

// The game scene with its start-up stopped and its overlays hidden, a full board dealt on it.
class GameSceneWithBoard {
 public:
  GameSceneWithBoard() : board_(turtleDeal()) {
    GamePlatform::Options options;
    options.dataDir = data_.path();
    GamePlatform::provide(engine_, options);
    registerScenes(engine_.sceneManager());
    engine_.sceneManager().loadSceneAsync(GameSceneBuilder::buildIndex);
    engine_.step(frameTime);
    engine::Scene* scene = engine_.sceneManager().sceneByBuildIndex(GameSceneBuilder::buildIndex);
    if (!scene || !MahjongBoard::instance) throw std::runtime_error("the game scene did not load");
    for (const char* hidden : {"Bootstrap", "OverlayCanvas"}) {
      if (engine::GameObject* object = scene->find(hidden)) object->setActive(false);
    }
    deal();
  }
  void deal() {
    MahjongBoard::instance->startNewGame(board_);
    engine_.step(frameTime);
  }
  engine::Engine& engine() { return engine_; }
  MahjongBoard& board() { return *MahjongBoard::instance; }

 private:
  // Before the engine, so that the folder goes once the databases in it are closed.
  testing_support::TemporaryFolder data_;
  engine::Engine engine_{7};
  engine::Json board_;
};

GameSceneWithBoard& scene() {
  static GameSceneWithBoard built;
  return built;
}

void BM_NoMoveCheck(benchmark::State& state) {
  MahjongBoard& board = scene().board();
  if (board.tileList.size() != 144 || !board.hasFreePair()) state.SkipWithError("needs a full board with a move");
  for (auto _ : state) {
    board.checkGameOverStatus();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NoMoveCheck);

void BM_HintSearch(benchmark::State& state) {
  MahjongBoard& board = scene().board();
  for (auto _ : state) {
    board.suggestPairHint();
    benchmark::DoNotOptimize(board.hintA.get());
    board.clearHint();
  }
}
BENCHMARK(BM_HintSearch);

void BM_DealFrameUpdateAndRender(benchmark::State& state) {
  GameSceneWithBoard& game = scene();
  engine::OffscreenRenderer renderer(540, 960);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % dealFrames == 0) {
      state.PauseTiming();
      game.deal();
      state.ResumeTiming();
    }
    game.engine().step(frameTime);
    renderer.render(game.engine(), true);
  }
}
BENCHMARK(BM_DealFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

// Steps until the deal has landed, then draws once in full, as a window would.
void settle(GameSceneWithBoard& game, engine::OffscreenRenderer& renderer) {
  for (int i = 0; i < dealFrames; ++i) game.engine().step(frameTime);
  renderer.render(game.engine(), true);
}

// One frame at rest: the engine's step and the renderer's partial redraw into a 1280 x 1024
// output; with the hint, two tiles pulse.
void BM_RestFrame(benchmark::State& state) {
  GameSceneWithBoard& game = scene();
  const bool hint = state.range(0) != 0;
  game.deal();
  engine::OffscreenRenderer renderer(1280, 1024);
  settle(game, renderer);
  for (int attempt = 0; hint && attempt < 100 && !game.board().hintA; ++attempt) game.board().suggestPairHint();
  if (hint && !game.board().hintA) state.SkipWithError("no hint was found");
  std::int64_t drawn = 0;
  std::int64_t area = 0;
  for (auto _ : state) {
    game.engine().step(frameTime);
    if (renderer.render(game.engine())) {
      ++drawn;
      area += renderer.lastDrawnArea();
    }
  }
  game.board().clearHint();
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(area), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RestFrame)->ArgName("hint")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
