// A whole throw of the physics dice roller, simulated and recorded inside one call: four dice
// (the most it throws) and ten coins on the dice table. A throw must fit in one frame's budget.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Scenes/DiceTableScene.h"
#include "Source/CoinsWrapper.h"
#include "Source/DiceWrapper.h"

namespace {

class DiceTable {
 public:
  DiceTable() {
    engine_.sceneManager().registerScene(1, DiceTableScene::sceneName,
                                         [this](engine::Scene& scene) { links_ = DiceTableScene::build(scene); });
    engine_.sceneManager().loadSceneAsync(1);
    engine_.step(1.0f / 60);
    engine_.step(1.0f / 60);
  }

  engine::Engine& engine() { return engine_; }
  DiceWrapper& dice() { return *links_.dice; }
  CoinsWrapper& coins() { return *links_.coins; }

 private:
  engine::Engine engine_{1};
  DiceTableScene::Links links_;
};

void fourDiceThrow(benchmark::State& state) {
  DiceTable table;
  int longest = 0;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    table.engine().random().seed(seed++);
    table.dice().rollDice(4, 0, 2);
    longest = std::max(longest, table.dice().numSimulationFrames);
  }
  state.counters["longest_steps"] = longest;
}
BENCHMARK(fourDiceThrow)->Unit(benchmark::kMillisecond);

void tenCoinSpin(benchmark::State& state) {
  DiceTable table;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    table.engine().random().seed(seed++);
    table.coins().spinCoins(3);
  }
}
BENCHMARK(tenCoinSpin)->Unit(benchmark::kMillisecond);

}  // namespace
