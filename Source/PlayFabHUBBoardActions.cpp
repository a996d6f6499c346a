#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Engine.h"
#include "Services/FraudDetection.h"
#include "Source/AdUnit.h"
#include "Source/AdsManager.h"
#include "Source/FBController.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"

namespace {

constexpr double resumeGamePause = 0.25;
constexpr double newGamePause = 1.25;
constexpr double unnamedActionPause = 1;

}  // namespace

engine::Routine PlayFabHUB::action_resume_game(engine::Json currentGameAction) {
  const engine::Json& board = getJSONarray(currentGameAction, "board");
  const std::int32_t storedGameID = PlayerSettings::instance->getServerGameID();
  serverGameID = getJSONulong(currentGameAction, "gameID");
  gameEnded = getJSONbool(currentGameAction, "gameEnded");
  shuffleCost = getJSONulong(currentGameAction, "shuffleCost");
  // The stored id keeps the server's id by its low 32 bits.
  if (storedGameID == low32(serverGameID)) {
    MahjongBoard::instance->refreshGame(board, getGamePairsList());
  } else {
    PlayerSettings::instance->setServerGameID(low32(serverGameID));
    PlayerSettings::instance->setGamePairs("");
    MahjongBoard::instance->startNewGame(board);
  }
  if (gameEnded) MahjongBoard::instance->clearSatoshiReward();
  hideFullScreenLock();
  hasGameStatus = true;
  MahjongBoard::instance->setPlayerIsReady();
  co_await engine::seconds(resumeGamePause);
}

engine::Routine PlayFabHUB::action_new_game(engine::Json currentGameAction) {
  const engine::Json& tiles = getJSONarray(currentGameAction, "board");
  serverGameID = getJSONulong(currentGameAction, "gameID");
  const std::optional<std::string> tutorialLesson = getJSONstring(currentGameAction, "tutorialLesson");
  shuffleCost = getJSONulong(currentGameAction, "shuffleCost");
  PlayerSettings::instance->setServerGameID(low32(serverGameID));
  PlayerSettings::instance->setGamePairs("");
  const bool rookie = getJSONbool(currentGameAction, "rookie");
  const bool greedyPig = getJSONbool(currentGameAction, "greedyPig");
  const std::int32_t gameNumber = getJSONint(currentGameAction, "gameNumber");
  const bool online = getJSONbool(currentGameAction, "online");
  auto& fraudDetection = engine::platform<services::FraudDetection>();
  fraudDetection.setValue("games_started", std::to_string(gameNumber));
  fraudDetection.setValue("online", online ? "True" : "False");
  if (!rookie && !greedyPig) {
    const engine::Ref<AdUnit> adUnit = AdsManager::instance ? AdsManager::instance->ShowInterstitialAd() : nullptr;
    if (adUnit) {
      // Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
      const engine::WaitUntil adClosed = engine::waitWhile([adUnit] { return adUnit && adUnit->showingAd; });
      co_await adClosed;
    }
  }
  MahjongBoard::instance->startNewGame(tiles);
  hideFullScreenLock();
  hasGameStatus = true;
  co_await engine::seconds(newGamePause);
  if (tutorialLesson && !tutorialLesson->empty()) MahjongBoard::instance->showTutorialLesson(*tutorialLesson);
  MahjongBoard::instance->setPlayerIsReady();
  if (FBController::instance) FBController::instance->trackEvent("NEW_GAME", 0);
}

engine::Routine PlayFabHUB::action_(engine::Json) { co_await engine::seconds(unnamedActionPause); }
