// The game actions through which the server puts its screens in front of the player: the
// policy to accept, the forced update and the free-text message.
// MAHJONG_SCREENSHOT_DIR=<folder> also writes the policy screen there as policy-screen.png (the
// picture in docs/ is made this way).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDescription.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/Application.h"
#include "Services/BuildSettings.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;


// Checks that a row of game actions stops at a screen the player has to answer and goes on once
// the answer is given. The tests hand a JSON answer straight to the hub, run the harness forward,
// tap buttons and read the state of the screens. start() comes before reply(), because the actions
// need the scene and the board that it brings up. Several tests put a second action behind the
// blocking one, so that its screen staying away shows that the row is held. The rendered test at
// the end goes through the login and the configuration request instead.
class ServerScreenActionsTest : public ::testing::Test {
 protected:
  ServerScreenActionsTest() : world(backend.transport(), {}) {}

  // An ASSERT leaves just the function it stands in, so callers wrap this in
  // ASSERT_NO_FATAL_FAILURE. Without that a test would run on with no board in play.
  void start() {
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText())));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  }

  // Takes the action objects separated by commas but without the array's brackets, so one call can
  // queue several in a fixed order.
  void reply(const std::string& actions) {
    world.hub().OnGameActionSuccess(engine::Json::parse(R"({"gameActions":[)" + actions + "]}"));
  }

  UIServerMessage& popup() const { return *UIServerMessage::instance; }

  // Has to stay declared before world, which is built from its transport: members are constructed
  // in the order of declaration, whatever the initialiser list says.
  HeldBackend backend;
  GameWorld world;
};

TEST_F(ServerScreenActionsTest, ThePolicyVersionIsStoredOnlyOnceTheScreenIsClosed) {
  ASSERT_NO_FATAL_FAILURE(start());
  reply(R"({"actionName":"policy_version"},{"actionName":"spawn_fireworks"})");
  world.harness.frames(2);
  engine::GameObject& policy = UIPolicyScreen::instance->gameObject();
  ASSERT_TRUE(policy.activeSelf());
  // The screen is left open for ten seconds. The version must still be 0 and the hub must still
  // have a routine running, since the action isn't finished.
  world.harness.advance(10);
  EXPECT_EQ(PlayerSettings::instance->getPolicyVersion(), 0);
  EXPECT_TRUE(world.hub().runningRoutineCount() > 0);

  world.tap(*UIPolicyScreen::instance->acceptButton);
  EXPECT_FALSE(policy.activeSelf());
  // The tap closes the screen at once, but the version is stored by a routine that needs further
  // frames to go on.
  world.harness.frames(2);
  EXPECT_EQ(PlayerSettings::instance->getPolicyVersion(), 1) << "no version means version 1";
}

TEST_F(ServerScreenActionsTest, ForceUpdateHoldsItsActionsForEver) {
  ASSERT_NO_FATAL_FAILURE(start());
  reply(R"({"actionName":"force_update"},{"actionName":"server_message","message":"never"})");
  // A long wait stands in for "for ever": the update screen must still be up, and the message
  // queued behind it must not have come.
  world.harness.advance(200);
  EXPECT_TRUE(world.scene().find("OverlayCanvas/ForceUpdateScreen")->activeSelf());
  EXPECT_FALSE(popup().isShowing());
}

TEST_F(ServerScreenActionsTest, AMessageWithoutAcceptGetsAnOkButtonAndWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Neither a title nor an accept text is sent, so both expectations below are about the defaults.
  reply(R"({"actionName":"server_message","message":"Maintenance tonight"},{"actionName":"policy_version"})");
  world.harness.frames(2);
  ASSERT_TRUE(popup().isShowing());
  EXPECT_EQ(popup().titleText->text, "Server Message");
  EXPECT_EQ(popup().messageText->text, "Maintenance tonight");
  EXPECT_EQ(popup().acceptText->text, "OK");
  EXPECT_TRUE(popup().acceptButton->activeSelf());
  world.harness.advance(5);
  EXPECT_FALSE(UIPolicyScreen::instance->gameObject().activeSelf());

  world.tap(*popup().acceptButton);
  // The next action doesn't have to start within the tap itself, so the row gets a little over a
  // second to move on.
  world.harness.advance(1.1);
  EXPECT_TRUE(UIPolicyScreen::instance->gameObject().activeSelf());
}

TEST_F(ServerScreenActionsTest, AMessageThatArrivesOverAFailurePopupWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  bool retried = false;
  // Occupies the shared popup first. The message that follows must neither overwrite its texts nor
  // replace its callback, or the player would lose the retry.
  popup().showWithCallback("Oops!", "Couldn't connect", "Retry", [&] { retried = true; });
  reply(R"({"actionName":"server_message","title":"News","message":"Hello","accept":"Nice"},{"actionName":"policy_version"})");
  world.harness.advance(3);
  EXPECT_EQ(popup().titleText->text, "Oops!");
  EXPECT_EQ(popup().acceptText->text, "Retry");
  EXPECT_FALSE(UIPolicyScreen::instance->gameObject().activeSelf());

  world.tap(*popup().acceptButton);
  EXPECT_TRUE(retried);
  // The message isn't shown late either: once the popup is free the row goes straight on to the
  // policy, and "Hello" never appears.
  world.harness.advance(1.1);
  EXPECT_FALSE(popup().isShowing()) << "the message waited for that popup instead of showing";
  EXPECT_TRUE(UIPolicyScreen::instance->gameObject().activeSelf());
}

TEST_F(ServerScreenActionsTest, TheUpdateAndDownloadButtonsOpenTheStoreLink) {
  std::vector<std::string> opened;
  // Provided before start(), so the recorder is in place when the scene comes up. The address is
  // the last argument of the opening command, and returning true reports that it was opened.
  world.harness.engine().provide(std::make_shared<engine::Application>(
      "1.0.0", "test.mahjong", [&opened](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.back());
        return true;
      }));
  ASSERT_NO_FATAL_FAILURE(start());
  reply(R"({"actionName":"force_update"})");
  world.harness.frames(2);
  world.tap(*world.scene().find("OverlayCanvas/ForceUpdateScreen/Panel/UpdateButton"));
  const std::string storePage = services::BuildSettings{}.appUpdateURL;
  EXPECT_EQ(opened, (std::vector<std::string>{storePage}));
  // The list keeps growing, so the comparison below covers both addresses in order and would also
  // show one that was opened twice.
  UIWithdrawScreen::instance->downloadVKO();
  EXPECT_EQ(opened, (std::vector<std::string>{storePage, services::BuildSettings{}.payoutAppDownloadURL}));
}

// The real renderer under the dummy video driver: what a new player meets at the first start.
TEST(RenderedPolicyScreenTest, ANewPlayerMeetsThePolicyWithItsTwoLinksOverTheLoadingScreen) {
  HeldBackend backend;
  GameWorld world(backend.transport(), {.assets = true});
  world.loadGameScene();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting(""); }));
  backend.answerLogin();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("getConfig"); }));
  // The policy stands before get_config in the same answer. The check of hasGameConfig at the end
  // depends on this order, as the configuration can't be taken over before the policy is accepted.
  backend.answer("getConfig", R"({"gameActions":[{"actionName":"policy_version","version":1},{"actionName":"get_config"}]})");
  ASSERT_TRUE(world.runUntil([] { return UIPolicyScreen::instance->isShowing(); }, 2));
  world.harness.advance(1);
  game_world::RenderedWindow window(world);
  window.render("policy-screen.png");
  EXPECT_GT(window.brightness(window.at(150, 960)), 2.4f) << "the card is light";
  // Samples the pixel (390, 1260). Asking for green to exceed red by 0.15 rules out a white or
  // grey spot, which has a high green value too.
  const engine::Color accept = window.at(540 - 150, 960 + 300);
  EXPECT_GT(accept.g, accept.r + 0.15f) << "the accept button is green";
  EXPECT_FALSE(world.hub().hasGameConfig) << "the start-up waits for the acceptance";
}

}  // namespace
