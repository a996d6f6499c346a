// The end of a board in the game scene: the win sequence between the last match and the
// next-game button, with the server's verdict arriving exactly when each test says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardDescription.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "GameWorld.h"
#include "Source/AnimatedReward.h"
#include "Source/FireworksDisplay.h"
#include "Source/GameWinScreen.h"
#include "Source/Goal.h"
#include "Source/GoalController.h"
#include "Source/RewardController.h"
#include "Source/UI/UIInternetScreen.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

// Two free bitcoin tiles side by side: one match clears the board.

std::string verdict(const std::string& collectBitcoin, const std::string& more = "") {
  // Both arguments are pasted in as text: collectBitcoin goes inside the action's own object, so
  // it has to start with a comma, and more follows that object in the action list. With
  // ,"saBalance":3 the action reads {"actionName":"collect_bitcoin","saBalance":3}.
  return R"({"GM":10,"gameActions":[{"actionName":"collect_bitcoin")" + collectBitcoin + "}" + more + "]}";
}

int flyingCoins() {
  int coins = 0;
  for (AnimatedReward* reward : RewardController::instance->gameObject().getComponentsInChildren<AnimatedReward>()) {
    if (reward) ++coins;
  }
  return coins;
}

// Plays a two-tile board against a backend that holds a request until the test answers it. The
// usual order is start, matchLastPair, then a wait for the endGame request, which lets the test
// decide how long the verdict takes.
class EndOfBoardTest : public ::testing::Test {
 protected:
  EndOfBoardTest() : world(backend.transport(), {}) {}

  // The game up to play on the given board.
  void start() {
    // These assertions leave only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText())));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  }

  // The last pair of the two-tile board.
  void matchLastPair() {
    world.tapFirstTwoTiles();
    ASSERT_TRUE(world.board().tileList.empty());
  }

  // Runs to the win report and returns the game time it left at.
  double runToWinReport() {
    // EXPECT is used because a fatal assertion cannot return from a function with a result.
    EXPECT_TRUE(world.runUntil([&] { return backend.waiting("endGame"); }, 10));
    return engine::Time::time();
  }

  // Declared before world, which is built on its transport and must be destroyed first.
  HeldBackend backend;
  GameWorld world;
};

TEST_F(EndOfBoardTest, AVerdictWithinThePopupsWaitFliesTheRewardHomeWithoutASpinner) {
  ASSERT_NO_FATAL_FAILURE(start());
  matchLastPair();
  EXPECT_TRUE(world.lockUp());
  EXPECT_FALSE(world.board().levelTimerActive);
  bool tilesFlyingWhenTheWinSounded = false;
  ASSERT_TRUE(world.runUntil([&] {
    // Looked at on each pass, since tiles may fly only before the win sound: one moment with both
    // is enough to set the flag.
    if (world.audio->first("gameWin") && world.board().tilesActiveAndAnimating()) tilesFlyingWhenTheWinSounded = true;
    return backend.waiting("endGame");
  }));
  EXPECT_FALSE(tilesFlyingWhenTheWinSounded);
  EXPECT_NEAR(world.audio->first("gameApplause")->at - world.audio->first("gameWin")->at, 0.7, 0.02);
  EXPECT_EQ(world.audio->first("gameWin")->volume, 0.9f);
  EXPECT_EQ(FireworksDisplay::instance->gameObject().childCount(), 15u);
  EXPECT_FALSE(world.winPopupUp()) << "the popup follows the report by a second";
  EXPECT_TRUE(world.hub().validatingGameProgress);

  backend.answer("endGame", verdict(R"(,"saBalance":3,"saReward":3,"gamesWon":1)"));
  bool spinnerSeen = false;
  ASSERT_TRUE(world.runUntil([&] {
    spinnerSeen = spinnerSeen || world.spinnerUp();
    return GameWinScreen::instance->satoshiRewardText->gameObject().activeInHierarchy();
  }));
  EXPECT_FALSE(spinnerSeen);
  EXPECT_EQ(GameWinScreen::instance->satoshiRewardText->text, "3 sats");
  // Two coins for each of 3 satoshis would be 6, which the minimum raises to 10.
  EXPECT_EQ(flyingCoins(), 10);
  EXPECT_FALSE(world.nextGameButtonUp());
  // The server's balance of 3 has already arrived, but the screen stays at 0 while the coins are
  // on their way.
  EXPECT_EQ(world.satoshiBalanceShown(), "0");

  ASSERT_TRUE(world.runUntil([&] { return world.nextGameButtonUp(); }));
  EXPECT_FALSE(world.lockUp());
  EXPECT_TRUE(world.runUntil([&] { return world.satoshiBalanceShown() == "3"; }, 1));
  EXPECT_NEAR(world.audio->first("gameWinCoinsSaved")->at - world.audio->first("gameWinCoins")->at, 1, 0.02);
}

TEST_F(EndOfBoardTest, ALateVerdictWithoutKeysEndsTheWaitWithBalanceZeroAndNoCoins) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Set to something other than 0, so that the fall to 0 caused by a reply without saBalance can
  // be seen.
  world.hub().satoshis = 40;
  matchLastPair();
  const double reported = runToWinReport();
  ASSERT_TRUE(world.runUntil([&] { return world.spinnerUp(); }));
  // The popup opens about 1 second after the report, so it has stood for some 2.5 seconds by then.
  EXPECT_NEAR(engine::Time::time() - reported, 3.5, 0.05) << "the spinner shows once the popup has waited";
  EXPECT_TRUE(world.winPopupUp());
  world.harness.advance(5);
  EXPECT_TRUE(world.spinnerUp());

  backend.answer("endGame", R"({"gameActions":[{"actionName":"collect_bitcoin"}]})");
  ASSERT_TRUE(world.runUntil([&] { return world.nextGameButtonUp(); }));
  EXPECT_EQ(world.hub().satoshis, 0u);
  EXPECT_EQ(world.hub().validatedSatoshiReward, 0);
  EXPECT_FALSE(GameWinScreen::instance->satoshiRewardText->gameObject().activeInHierarchy());
  EXPECT_EQ(flyingCoins(), 0);
  EXPECT_FALSE(world.audio->first("gameWinCoins"));
  EXPECT_FALSE(world.lockUp());
}

struct CoinCase {
  int reward;
  int coins;
};

class EndOfBoardCoinsTest : public EndOfBoardTest, public ::testing::WithParamInterface<CoinCase> {};

// Twice the reward, held between 10 and 30: 1 gives 2 and so 10, 8 gives 16, 15 gives 30, and 400
// gives 800 and so 30. Doubling 1500000000 makes 3000000000, more than a 32-bit int can hold, and
// the count must still be 30.
TEST_P(EndOfBoardCoinsTest, TheRewardFliesHomeAsTwoCoinsPerSatoshiWithinTenToThirty) {
  ASSERT_NO_FATAL_FAILURE(start());
  matchLastPair();
  runToWinReport();
  const std::string reward = std::to_string(GetParam().reward);
  backend.answer("endGame", verdict(R"(,"saBalance":)" + reward + R"(,"saReward":)" + reward));
  ASSERT_TRUE(world.runUntil([&] { return GameWinScreen::instance->satoshiRewardText->gameObject().activeInHierarchy(); }));
  EXPECT_EQ(flyingCoins(), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Rewards, EndOfBoardCoinsTest,
                         ::testing::Values(CoinCase{1, 10}, CoinCase{8, 16}, CoinCase{15, 30}, CoinCase{400, 30},
                                           CoinCase{1500000000, 30}),
                         [](const ::testing::TestParamInfo<CoinCase>& info) {
                           return "Reward" + std::to_string(info.param.reward);
                         });

TEST_F(EndOfBoardTest, OfflineTheSequenceWaitsAfterTheApplauseThenGoesOnInOrder) {
  ASSERT_NO_FATAL_FAILURE(start());
  world.network->setReachable(false);
  matchLastPair();
  // The applause still plays offline; the fireworks, the report and the popup come after the wait.
  ASSERT_TRUE(world.runUntil([&] { return UIInternetScreen::instance->isShowing(); }));
  EXPECT_TRUE(world.audio->first("gameApplause"));
  world.harness.advance(10);
  EXPECT_FALSE(backend.waiting("endGame"));
  EXPECT_EQ(FireworksDisplay::instance->gameObject().childCount(), 0u);
  EXPECT_FALSE(world.winPopupUp());

  world.network->setReachable(true);
  world.harness.advance(2);
  EXPECT_FALSE(backend.waiting("endGame")) << "the sequence goes on once the no-internet screen is gone";
  // Being reachable again is not enough: the player has to tap retry, and one frame later the
  // report and the fireworks are both there.
  world.tap(*UIInternetScreen::instance->retryButton);
  world.harness.frames(1);
  EXPECT_TRUE(backend.waiting("endGame"));
  EXPECT_EQ(FireworksDisplay::instance->gameObject().childCount(), 15u);
  EXPECT_FALSE(world.winPopupUp());
  world.harness.advance(1);
  EXPECT_TRUE(world.winPopupUp());
}

// A board whose stored progress already clears it, resumed at start-up.
class ResumedBoardTest : public EndOfBoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumedBoardTest, AnEmptiedResumedBoardShowsTheWinOrReportsItAsTheServerSettledIt) {
  const bool gameEnded = GetParam();
  auto& store = engine::platform<engine::KeyValueStore>();
  // Written before the game starts, because it resumes from this progress at start-up. The game ID
  // equals the one in the reply, and the pair 0,1 takes both tiles of the board.
  store.setInt("serverGameID", 5);
  store.setString("pairs", "0,1");
  store.save();
  ASSERT_TRUE(game_world::startWithStatus(world, backend,
                                          R"({"gameActions":[{"actionName":"resume_game","board":)" +
                                              twoTileBoardText() + R"(,"gameID":5,"gameEnded":)" +
                                              (gameEnded ? "true" : "false") + "}]}"));

  if (gameEnded) {
    // A board the server has already settled goes straight to the button, and the 5 further
    // seconds show that no report follows late.
    ASSERT_TRUE(world.runUntil([&] { return world.nextGameButtonUp(); }, 2));
    world.harness.advance(5);
    EXPECT_FALSE(backend.waiting("endGame"));
    EXPECT_FALSE(world.lockUp());
  } else {
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("endGame"); }, 10));
    EXPECT_EQ(backend.request("endGame").parameter()["gameProgress"], engine::Json::parse("[0,1]"));
  }
}

INSTANTIATE_TEST_SUITE_P(Settled, ResumedBoardTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? std::string("GameEnded") : std::string("NotEnded");
});

}  // namespace
