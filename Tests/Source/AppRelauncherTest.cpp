/*
 * Checks when returning to the app reloads the game scene. The fixture registers a persistent
 * scene with the relauncher and a game scene with the hub, then loads the first and lets the
 * relauncher bring in the second. Tests set the hub's login state, signal a focus change, step a
 * few frames and compare the number of game scene loads, which is already 1 when a test begins.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/KeyValueStore.h"
#include "Services/LocalAttestation.h"
#include "Services/LocalFraudDetection.h"
#include "Source/AppRelauncher.h"
#include "Source/PlayFabHUB.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;

class AppRelauncherTest : public ::testing::Test {
 protected:
  AppRelauncherTest() {
    auto& engine = harness.engine();
    // The store lives in the test's own folder, so no saved values carry over from one test to the
    // next.
    engine.provide(std::make_shared<engine::KeyValueStore>(folder.path() / "prefs.sqlite"));
    engine.provide<services::Attestation>(std::make_shared<services::LocalAttestation>());
    engine.provide<services::FraudDetection>(std::make_shared<services::LocalFraudDetection>());
    auto& scenes = engine.sceneManager();
    scenes.registerScene(0, "Persistent", [this](engine::Scene& scene) {
      relauncher = &scene.createObject("AppRelauncher").addComponent<AppRelauncher>();
      relauncher->standbyScene = scene.createObject("Standby");
    });
    scenes.registerScene(AppRelauncher::gameSceneBuildIndex, "Game",
                         [](engine::Scene& scene) { scene.createObject("Services").addComponent<PlayFabHUB>(); });
    // Subscribed before the first scene loads, or the launch's own load of the game scene would be
    // missed.
    loadedSubscription = scenes.sceneLoaded.subscribe([this](engine::Scene& scene) {
      if (scene.buildIndex() == AppRelauncher::gameSceneBuildIndex) ++gameSceneLoads;
    });
    scenes.loadSceneAsync(0);
    harness.frames(2);
  }

  bool standbyShown() const { return relauncher->standbyScene->activeSelf(); }
  // Backdates the login. The login result is set too, because a hub without one causes a reload
  // whatever the time says.
  void loginMinutesAgo(std::chrono::minutes age) {
    PlayFabHUB::instance->loginResult = services::LoginResult{"P-1", false, "T-1"};
    PlayFabHUB::instance->clientLoginTime = std::chrono::system_clock::now() - age;
  }
  void regainFocus() { harness.engine().setApplicationFocus(true); }

  // Members are destroyed in reverse order: the subscription ends first, then the harness goes,
  // and the folder with the store's file goes last.
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  AppRelauncher* relauncher = nullptr;
  int gameSceneLoads = 0;
  engine::Subscription loadedSubscription;
};

TEST_F(AppRelauncherTest, LaunchLoadsTheGameSceneAndLowersTheStandbyCover) {
  EXPECT_EQ(gameSceneLoads, 1);
  EXPECT_TRUE(relauncher->hasOfficiallyStarted);
  EXPECT_FALSE(relauncher->relaunching);
  EXPECT_FALSE(standbyShown());
  EXPECT_TRUE(PlayFabHUB::instance);
}

TEST_F(AppRelauncherTest, ComingBackAfterTheSessionTimeoutReloadsTheGameScene) {
  // One minute past the limit of 240.
  loginMinutesAgo(241min);
  // Turns false once the old hub is destroyed, which shows that the reload replaced it.
  const engine::Ref<PlayFabHUB> oldHub = PlayFabHUB::instance;

  regainFocus();
  EXPECT_TRUE(relauncher->relaunching);
  EXPECT_TRUE(standbyShown());
  // Comes while the reload is still running; a second reload would bring the count to 3.
  regainFocus();
  harness.frames(3);

  EXPECT_EQ(gameSceneLoads, 2) << "a focus gain during the reload is ignored";
  EXPECT_FALSE(oldHub);
  ASSERT_TRUE(PlayFabHUB::instance);
  EXPECT_FALSE(PlayFabHUB::instance->loginResult) << "a fresh hub logs in again";
  EXPECT_FALSE(relauncher->relaunching);
  EXPECT_FALSE(standbyShown());
  EXPECT_EQ(relauncher->sessionTimeoutMinutes, 240);
}

TEST_F(AppRelauncherTest, ComingBackWithinTheTimeoutOrLosingFocusChangesNothing) {
  // 180 minutes are within the limit of 240, so neither gaining nor losing focus may cause a load.
  loginMinutesAgo(180min);
  regainFocus();
  harness.engine().setApplicationFocus(false);
  harness.frames(3);
  EXPECT_EQ(gameSceneLoads, 1);
  EXPECT_FALSE(relauncher->relaunching);
}

TEST_F(AppRelauncherTest, ComingBackBeforeTheFirstLoginReloads) {
  // The new hub has no login result yet, so there is no session to keep and the scene reloads.
  regainFocus();
  harness.frames(3);
  EXPECT_EQ(gameSceneLoads, 2);
}

TEST_F(AppRelauncherTest, ComingBackWhenTheHubIsGoneReloads) {
  // A login one minute old would not cause a reload, so the one counted below can only come from
  // the missing hub.
  loginMinutesAgo(1min);
  engine::GameObject::destroy(&PlayFabHUB::instance->gameObject());
  regainFocus();
  harness.frames(3);
  EXPECT_EQ(gameSceneLoads, 2);
  EXPECT_TRUE(PlayFabHUB::instance);
}

}  // namespace
