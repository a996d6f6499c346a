/*
 * Keeps the game scene loaded behind a standby object and replaces it when the login has aged. A
 * relaunch shows the standby object, then either loads the scene or unloads the loaded copy. The
 * unload event starts the fresh load, and the load event ends the relaunch and hides the standby
 * object again.
 */
#include "Source/AppRelauncher.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Services/FraudDetection.h"
#include "Source/PlayFabHUB.h"

void AppRelauncher::awake() {
  instance = this;
  auto& scenes = engine::Engine::current().sceneManager();
  sceneLoadedSubscription_ = scenes.sceneLoaded.subscribe([this](engine::Scene& scene) { OnSceneLoaded(scene); });
  sceneUnloadedSubscription_ =
      scenes.sceneUnloaded.subscribe([this](const engine::Scene& scene) { OnSceneUnloaded(scene); });
}

void AppRelauncher::start() {
  // Must come before the call below, which returns at once while this flag is false; a focus event
  // that arrives before start is ignored the same way.
  hasOfficiallyStarted = true;
  relaunchMahjongScene();
  engine::platform<services::FraudDetection>().start(
      fraudDetectionAppToken, services::FraudDetection::Environment::Production,
      services::FraudDetection::LogLevel::Info);
}

void AppRelauncher::onDestroy() {
  sceneLoadedSubscription_.reset();
  sceneUnloadedSubscription_.reset();
}

void AppRelauncher::onApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  // A missing hub counts as a stale login, so it also triggers a relaunch.
  if (!PlayFabHUB::instance || PlayFabHUB::instance->playerNeedsReLogin(sessionTimeoutMinutes)) {
    relaunchMahjongScene();
  }
}

void AppRelauncher::relaunchMahjongScene() {
  // A second request during a running relaunch is dropped, so the scene is not unloaded or loaded
  // twice.
  if (!hasOfficiallyStarted || relaunching) return;
  relaunching = true;
  standbyScene->setActive(true);
  auto& scenes = engine::Engine::current().sceneManager();
  if (scenes.sceneByBuildIndex(gameSceneBuildIndex)) {
    engine::Log::info("relaunch: reloading the game scene");
    scenes.unloadSceneAsync(gameSceneBuildIndex);
  } else {
    engine::Log::info("relaunch: loading the game scene");
    scenes.loadSceneAsync(gameSceneBuildIndex);
  }
}

void AppRelauncher::OnSceneLoaded(const engine::Scene& scene) {
  if (scene.buildIndex() != gameSceneBuildIndex) return;
  relaunching = false;
  standbyScene->setActive(false);
}

void AppRelauncher::OnSceneUnloaded(const engine::Scene& scene) {
  if (scene.buildIndex() != gameSceneBuildIndex) return;
  engine::Engine::current().sceneManager().loadSceneAsync(gameSceneBuildIndex);
}
