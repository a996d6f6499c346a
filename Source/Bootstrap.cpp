/*
 * Takes the game from launch to play in one coroutine, stage by stage. Each stage shows its
 * progress, starts its work and then waits for a flag on PlayFabHUB or polls a check once a
 * second. Login, server config and game status come strictly in that order, and the board starts
 * only after all three. These waits have no time limit here, so start-up stays at a stage until
 * its condition holds.
 */
#include "Source/Bootstrap.h"

#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Source/AdsManager.h"
#include "Source/MahjongBoard.h"
#include "Source/NotificationController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UILoadingScreen.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UIWithdrawScreen.h"
#include "Source/UI/UISocialSharing.h"

namespace {

constexpr int targetFrameRate = 60;

}  // namespace

Bootstrap::Bootstrap() { defineRoutine("launchProcess", &Bootstrap::launchProcess); }

void Bootstrap::start() {
  loadingScreen->setActive(true);
  auto& engine = engine::Engine::current();
  engine.setVSyncCount(0);
  engine.setTargetFrameRate(targetFrameRate);
  startRoutine("launchProcess");
}

void Bootstrap::setProgress(float progress, const char* caption) {
  engine::Log::info(std::string("start-up: ") + caption);
  progressBar->setProgress(progress, caption, false);
}

// Checks at once and returns without delay when ready; otherwise it logs the reason once and asks
// again each second. If the third check is the first to succeed, about two seconds have passed.
engine::Routine Bootstrap::pollEverySecond(std::function<bool()> ready, const char* waitingFor) {
  if (ready()) co_return;
  engine::Log::info(waitingFor);
  do {
    co_await engine::seconds(1);
  } while (!ready());
}

engine::Routine Bootstrap::launchProcess() {
  co_await engine::seconds(0.5);
  uiServerMessage->BootstrapStartup();
  PlayerSettings::instance->loadPlayerPrefs();
  if (auto* tooltips = loadingScreen->getComponent<UILoadingScreen>()) {
    PlayFabHUB::instance->loadingTooltip = tooltips->selectRandomTooltip();
  } else {
    // Only the tooltip is lost; the launch goes on.
    engine::Log::error("start-up: the loading screen has no tooltips");
  }
  setProgress(0.1f, "checking internet");

  engine::Routine network = pollEverySecond([] { return UIInternetScreen::instance->hasInternetConnection(); },
                                            "start-up: no network; waiting for it");
  co_await network;
  setProgress(0.25f, "game startup");

  // The check itself starts the login, so BootstrapStartup is called again each second until it
  // returns true. That alone does not mean the player is logged in, hence the further wait for
  // loggedIn.
  engine::Routine login = pollEverySecond([] { return PlayFabHUB::instance->BootstrapStartup(); },
                                          "start-up: no network for the login; waiting for the player's Retry");
  co_await login;
  co_await engine::waitUntil([] { return PlayFabHUB::instance->loggedIn; });

  setProgress(0.4f, "get server status");
  PlayFabHUB::instance->GetServerConfig();
  co_await engine::waitUntil([] { return PlayFabHUB::instance->hasGameConfig; });

  setProgress(0.65f, "update game status");
  PlayFabHUB::instance->RefreshGameStatus();
  co_await engine::waitUntil([] { return PlayFabHUB::instance->hasGameStatus; });

  MahjongBoard::instance->BootstrapStartup();
  co_await engine::seconds(0.5);
  setProgress(1.0f, "initialise game");
  // ifAlive returns false when there is no live manager; the launch then continues without ads.
  if (!AdsManager::instance.ifAlive(&AdsManager::InitializeAds)) {
    engine::Log::error("start-up: the scene has no ads manager");
  }
  co_await engine::seconds(0.5);

  if (PlayFabHUB::instance->showGameInfo) {
    progressBar->gameObject().setActive(false);
    uiScreenGameInfo->show();
    const engine::Ref<engine::GameObject> gameInfo(uiScreenGameInfo->gameObject());
    // Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
    const engine::WaitUntil accepted = engine::waitWhile([gameInfo] { return gameInfo && gameInfo->activeSelf(); });
    co_await accepted;
  }

  NotificationController::instance.ifAlive(&NotificationController::requestNotificationAccess);
  uiSocialSharing->BootstrapStartup();
  if (uiWithdrawScreen) uiWithdrawScreen->BootstrapStartup();
  uiPrizeWheel->BootstrapStartup();
  loadingScreen->setActive(false);
  // Set last, once the start-up calls are made and the loading screen is hidden, so that a reader
  // of the flag never sees it during the launch.
  PlayFabHUB::instance->handedOverToPlay = true;
  engine::Log::info("start-up: handed over to play");
}
