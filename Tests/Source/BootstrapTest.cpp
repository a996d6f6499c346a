/*
 * Starts the whole game from its persistent scene and follows the start-up to play, both on a
 * first launch and after a relaunch. provide() sets up the platform's services and has to run
 * before start(), which registers the scenes and loads the first one. The progress bar's caption
 * tells the tests which step is running, and the start-up stops at the no-internet, policy and
 * information screens until a test deals with them. A relaunch is brought about by ageing the
 * login and then giving the game the focus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIInput.h"
#include "CapturedLog.h"
#include "Platform/GamePlatform.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/PersistentScene.h"
#include "Scenes/SceneRegistry.h"
#include "Services/AttestationVerifier.h"
#include "Services/StoredNotifications.h"
#include "Source/AppRelauncher.h"
#include "Source/Bootstrap.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/ProgressBar.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;

// The whole game, both scenes, against the development backend inside the game.
class BootstrapTest : public ::testing::Test {
 protected:
  // Opens the stores in the data folder, so a test that prepares files there has to do it before
  // this call.
  void provide(const std::filesystem::path& dataDir, bool offline = false) {
    GamePlatform::Options options;
    options.dataDir = dataDir;
    options.offline = offline;
    // Goes first because it brings a verifier of its own, which the next call replaces.
    GamePlatform::provide(harness.engine(), options);
    // No verification endpoint: the test stays on this machine.
    harness.engine().provide(std::make_shared<services::AttestationVerifier>(nullptr));
  }
  // The scenes must be registered before one can be loaded by its index.
  void start() {
    registerScenes(harness.engine().sceneManager());
    harness.engine().sceneManager().loadSceneAsync(PersistentScene::buildIndex);
  }
  void launch(bool offline) {
    provide(folder.path(), offline);
    start();
    // The scene load is asynchronous and needs frames to run before a test can look for the
    // scenes' objects.
    harness.frames(2);
  }

  // Valid only once the game scene is loaded. It is looked up on every call, so no test holds on
  // to an object that a relaunch may replace.
  Bootstrap& bootstrap() const {
    engine::Scene* game = harness.engine().sceneManager().sceneByBuildIndex(GameSceneBuilder::buildIndex);
    return *game->findComponent<Bootstrap>();
  }
  std::string caption() const { return bootstrap().progressBar->progressText->text; }
  bool loadingScreenShown() const { return bootstrap().loadingScreen->activeSelf(); }
  engine::NetworkReachability& network() { return engine::platform<engine::NetworkReachability>(); }
  // Also false while no policy screen exists, so it can be polled from the first frame and in the
  // middle of a relaunch.
  static bool policyShown() { return UIPolicyScreen::instance && UIPolicyScreen::instance->isShowing(); }
  // The development backend asks a new player to accept its policy; the player taps Accept.
  bool acceptPolicy() {
    // False if the screen does not come within ten seconds, or below if nothing took the click.
    if (!harness.runUntil(policyShown, 10)) return false;
    auto& input = engine::platform<engine::UIInput>(harness.engine());
    return input.clickObject(*UIPolicyScreen::instance->acceptButton) != nullptr;
  }
  const std::vector<services::StoredNotifications::Entry>& plannedNotifications() const {
    return engine::platform<services::StoredNotifications>().entries();
  }

  // Declared before the harness so that it is destroyed after it: the engine's stores still save
  // into this folder when they go.
  testing_support::TemporaryFolder folder;
  // Mutable because the const helpers above reach the engine through it.
  mutable testing_support::Harness harness;
};

TEST_F(BootstrapTest, OfflineLaunchWaitsOnTheNoInternetScreenUntilTheNetworkReturns) {
  launch(true);
  harness.advance(0.6);
  EXPECT_EQ(caption(), "checking internet");
  EXPECT_TRUE(UIInternetScreen::instance->isShowing());
  // However long the wait, the start-up neither gives up nor logs in without a network.
  harness.advance(5);
  EXPECT_EQ(caption(), "checking internet");
  EXPECT_FALSE(PlayFabHUB::instance->loggedIn);

  network().setReachable(true);
  // The network is looked at again about once a second, so this is just long enough for one more
  // look.
  harness.advance(1.05);
  EXPECT_FALSE(UIInternetScreen::instance->isShowing());
  EXPECT_NE(caption(), "checking internet");
  // The game status is held back until the policy is accepted, so waiting for it first would run
  // out of time.
  ASSERT_TRUE(acceptPolicy());
  ASSERT_TRUE(harness.runUntil([] { return PlayFabHUB::instance->hasGameStatus; }, 10));
  EXPECT_TRUE(PlayFabHUB::instance->hasGameConfig);
}

TEST_F(BootstrapTest, StartUpGoesFromLoginToPlayAndHandsOverWhenTheInformationIsAccepted) {
  launch(false);
  // Each wait begins where the last one ended, so the captions must appear in this order.
  ASSERT_TRUE(harness.runUntil([&] { return caption() == "game startup"; }, 2));
  ASSERT_TRUE(harness.runUntil([&] { return caption() == "get server status"; }, 2));
  EXPECT_TRUE(PlayFabHUB::instance->loggedIn);
  ASSERT_TRUE(acceptPolicy());
  ASSERT_TRUE(harness.runUntil([&] { return caption() == "update game status"; }, 2));
  ASSERT_TRUE(harness.runUntil([&] { return caption() == "initialise game"; }, 10));

  // The development backend asks for the information screen; play starts once it is accepted.
  ASSERT_TRUE(PlayFabHUB::instance->showGameInfo);
  // Shown inside the game scene, the screen stays hidden until the start-up has reached its last
  // step.
  UIScreenGameInfo& info = *bootstrap().uiScreenGameInfo;
  ASSERT_TRUE(harness.runUntil([&] { return info.gameObject().activeSelf(); }, 2));
  EXPECT_FALSE(bootstrap().progressBar->gameObject().activeSelf());
  // Time alone must not start play: the loading screen stays, and no reminder is planned before
  // the acceptance.
  harness.advance(3);
  EXPECT_TRUE(loadingScreenShown());
  EXPECT_TRUE(plannedNotifications().empty());

  info.onAccept();
  harness.frames(1);
  EXPECT_FALSE(loadingScreenShown());
  // The hand-over asks for permission; the reminders follow its answer and the settings'.
  harness.frames(2);
  // Every reminder is in place two frames later, and there were none before, so all five come from
  // the hand-over.
  EXPECT_EQ(plannedNotifications().size(), 5u);
}

TEST_F(BootstrapTest, ANewPlayerAcceptsThePolicyOnceAndIsNotAskedAgainAfterARelaunch) {
  launch(false);
  ASSERT_TRUE(harness.runUntil(policyShown, 10)) << "a new player was not asked to accept the policy";
  // Read before the tap on Accept, while the screen is certainly up.
  const std::string body = UIPolicyScreen::instance->gameObject().findChild("Panel/Body")->getComponent<engine::Text>()->text;
  EXPECT_NE(body.find("Privacy Policy"), std::string::npos) << body;
  EXPECT_NE(body.find("Terms of Service"), std::string::npos) << body;
  harness.advance(3);
  EXPECT_FALSE(PlayFabHUB::instance->hasGameStatus) << "the start-up waits for the acceptance";
  ASSERT_TRUE(acceptPolicy());
  ASSERT_TRUE(harness.runUntil([] { return PlayFabHUB::instance->hasGameStatus; }, 10));
  // The accepted version is stored, and that is what keeps the question from coming back after the
  // relaunch below.
  EXPECT_EQ(PlayerSettings::instance->getPolicyVersion(), 1);

  const engine::Ref<PlayFabHUB> firstHub = PlayFabHUB::instance;
  // Makes the login look 241 minutes old, old enough for the returning focus to cause a relaunch
  // without a real wait.
  firstHub->clientLoginTime -= 241min;
  harness.engine().setApplicationFocus(true);
  // The reference to the first hub goes empty when that hub is destroyed, so this waits for the
  // old one to go and a new one to stand in its place.
  ASSERT_TRUE(harness.runUntil([&] { return !firstHub && PlayFabHUB::instance; }, 1));
  bool askedAgain = false;
  ASSERT_TRUE(harness.runUntil([&] {
    // Noted on every poll, because a look at the end would miss a screen that had come and gone.
    askedAgain = askedAgain || policyShown();
    return PlayFabHUB::instance->hasGameStatus;
  }, 10));
  EXPECT_FALSE(askedAgain);
}

TEST_F(BootstrapTest, ARelaunchDuringStartUpStartsOverWithANewLogin) {
  launch(false);
  ASSERT_TRUE(harness.runUntil([] { return PlayFabHUB::instance && PlayFabHUB::instance->loggedIn; }, 3));
  const engine::Ref<PlayFabHUB> firstHub = PlayFabHUB::instance;
  // Copied out now, as the hub it belongs to is gone after the relaunch.
  const std::string firstPlayer = firstHub->playerPlayFabId;
  firstHub->clientLoginTime -= 241min;

  harness.engine().setApplicationFocus(true);
  ASSERT_TRUE(harness.runUntil([&] { return !firstHub && PlayFabHUB::instance; }, 1));
  // The login state is not carried over: the new hub starts logged out and logs in by itself.
  EXPECT_FALSE(PlayFabHUB::instance->loggedIn);
  ASSERT_TRUE(harness.runUntil([] { return PlayFabHUB::instance->loggedIn; }, 3));
  EXPECT_EQ(PlayFabHUB::instance->playerPlayFabId, firstPlayer) << "the same device logs in to the same account";
  // The flag has to be down again, so that the relaunch counts as finished.
  EXPECT_FALSE(AppRelauncher::instance->relaunching);
}

TEST_F(BootstrapTest, TheDataFolderAndWhatLogsInAsThePlayerAreTheOwnersAlone) {
  const std::filesystem::path data = folder.path() / "data";
  std::filesystem::create_directories(data);
  // Opened to everybody beforehand, so the check proves that a folder which already exists is
  // narrowed too, not only one newly made.
  std::filesystem::permissions(data, std::filesystem::perms::all);
  provide(data);
  start();
  // By the time of the login all four files below exist.
  ASSERT_TRUE(harness.runUntil([] { return PlayFabHUB::instance && PlayFabHUB::instance->loggedIn; }, 5));

  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(data).permissions(), perms::owner_all);
  for (const char* name :
       {engine::DeviceInfo::identifierFileName, "prefs.sqlite", "notifications.sqlite", "server.sqlite"}) {
    // Reading and writing for the owner and nothing else, mode 600.
    EXPECT_EQ(std::filesystem::status(data / name).permissions(), perms::owner_read | perms::owner_write) << name;
  }
}

// The folder was left by a build whose three stores each spoke to SQLite in their own way: one
// board won, the reminders planned, the backend's account holding its rewards.
TEST_F(BootstrapTest, ADataFolderLeftByAnEarlierBuildOpensWithEverythingItHeld) {
  // Has to happen before the services are provided, since they open these files.
  std::filesystem::copy(MAHJONG_EARLIER_DATA_DIR, folder.path());
  provide(folder.path());
  // Read before the start-up runs, so the values are those from the copied files and not ones just
  // written.
  const auto& preferences = engine::platform<engine::KeyValueStore>();
  EXPECT_EQ(preferences.getString("firstLaunch"), "2027-01-03T21:30:00+00:00");
  EXPECT_EQ(preferences.getInt("acceptedGameInfo"), 1);
  std::vector<std::string> titles;
  for (const auto& planned : plannedNotifications()) titles.push_back(planned.notification.title);
  EXPECT_EQ(titles.size(), 6u);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Time for some fun? \xF0\x9F\xA4\xA9"), titles.end());

  start();
  // That build's player never accepted a policy: the backend's version 1 is asked for.
  ASSERT_TRUE(acceptPolicy());
  ASSERT_TRUE(harness.runUntil([] { return PlayFabHUB::instance && PlayFabHUB::instance->hasGameStatus; }, 10));
  EXPECT_EQ(PlayFabHUB::instance->playerPlayFabId, "2153B223B4BF41BD") << "the device logs in to its account";
  // Balances held by the backend's old account, so they arrive only if its database could be read
  // as well.
  EXPECT_EQ(PlayFabHUB::instance->satoshis, 4u);
  EXPECT_EQ(PlayFabHUB::instance->gems, 10u);
}

// With no endpoint set, the backend inside the game verifies the local attestation's token.
TEST_F(BootstrapTest, InProcessStartUpHasItsAttestationTokenVerifiedByTheBackend) {
  // Opened before the services are provided, so that their first lines are caught too.
  const CapturedLog log;
  // Set up by hand because provide() would put in a verifier without an endpoint, while this test
  // needs the one the platform brings.
  GamePlatform::Options options;
  options.dataDir = folder.path();
  GamePlatform::provide(harness.engine(), options);
  registerScenes(harness.engine().sceneManager());
  harness.engine().sceneManager().loadSceneAsync(PersistentScene::buildIndex);
  // The dependency check answers from a worker thread: the frames leave it wall-clock time, also
  // while the start-up waits on the policy screen and its frames cost next to nothing.
  const auto until = std::chrono::steady_clock::now() + 5s;
  // The time limit is on the real clock, since the harness's simulated seconds pass much faster
  // than the worker thread works.
  while (!log.contains("attestation: token verified") && std::chrono::steady_clock::now() < until) {
    harness.frames(1);
    std::this_thread::sleep_for(1ms);
  }
  // The loop also ends when the five seconds are up, so the line is looked for once more.
  ASSERT_TRUE(log.contains("attestation: token verified")) << log.text();
  EXPECT_FALSE(log.contains("ERROR attestation")) << log.text();
}

}  // namespace
