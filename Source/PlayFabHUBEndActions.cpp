/*
 * Plays the actions that follow a shuffle request or a finished board. Each reads the action
 * object, updates the hub or one of the game's singletons, and then waits a frame or a quarter of
 * a second before it ends.
 */
#include <cstdint>
#include <string>

#include "Engine/Core/Engine.h"
#include "Services/FraudDetection.h"
#include "Source/FireworksDisplay.h"
#include "Source/GameOverScreen.h"
#include "Source/GoalController.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"

namespace {

constexpr double collectBitcoinPause = 0.25;
constexpr double spawnFireworksPause = 0.25;
constexpr std::uint64_t defaultFireworkCount = 5;

}  // namespace

engine::Routine PlayFabHUB::action_shuffle_board(engine::Json currentGameAction) {
  const engine::Json& shuffledBoard = getJSONarray(currentGameAction, "shuffledBoard");
  // The cost is taken over before the outcome is known, so a failed shuffle updates it too.
  shuffleCost = getJSONulong(currentGameAction, "shuffleCost");
  if (getJSONbool(currentGameAction, "shuffleSuccess")) {
    MahjongBoard::instance->shuffleBoard(shuffledBoard);
  } else {
    GameOverScreen::instance->showAfterShuffleFail();
  }
  hideFullScreenLock();
  co_await engine::nextFrame();
}

engine::Routine PlayFabHUB::action_collect_bitcoin(engine::Json currentGameAction) {
  satoshis = getJSONulong(currentGameAction, "saBalance");
  const std::uint64_t saReward = getJSONulong(currentGameAction, "saReward");
  const std::int32_t gamesWonCount = getJSONint(currentGameAction, "gamesWon");
  engine::platform<services::FraudDetection>().setValue("games_won", std::to_string(gamesWonCount));
  // No wait separates this from the next line, so a routine that polls the flag finds the new
  // reward as well. The reward keeps the low 32 bits of the server's number.
  validatingGameProgress = false;
  validatedSatoshiReward = low32(saReward);
  co_await engine::seconds(collectBitcoinPause);
}

engine::Routine PlayFabHUB::action_update_goal(engine::Json currentGameAction) {
  GoalController::instance->updateGoal(currentGameAction);
  co_await engine::nextFrame();
}

engine::Routine PlayFabHUB::action_spawn_fireworks(engine::Json currentGameAction) {
  // A missing count gives five fireworks.
  const std::uint64_t fireworkCount = getJSONulong(currentGameAction, "fireworkCount", defaultFireworkCount);
  FireworksDisplay::instance->spawnFireworks(low32(fireworkCount));
  co_await engine::seconds(spawnFireworksPause);
}
