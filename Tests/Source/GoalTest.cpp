// The server's goals as the player sees them: the wallet meter above the board and the wallet
// goal at the end of a board.

#include <gtest/gtest.h>

#include <string>

#include "BoardDescription.h"
#include "GameWorld.h"
#include "Source/Goal.h"
#include "Source/GoalController.h"
#include "Source/GoalMeter.h"
#include "Source/JsonGetters.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoard;
using board_test::twoTileBoardText;

// Progress and target are cast to an unsigned type because the JSON getters refuse signed numbers,
// even positive ones held as signed. A negative argument would wrap to a huge value, so pass zero
// or more.
engine::Json goal(const std::string& name, int progress, int target) {
  return engine::Json{{"actionName", "update_goal"},
                      {"goalName", name},
                      {"goalReward", "Cash out"},
                      {"rewardCount", 2u},
                      {"goalProgress", static_cast<std::uint64_t>(progress)},
                      {"goalTarget", static_cast<std::uint64_t>(target)}};
}

// The game scene without any server answer: the goals and the meter as the scene built them.
class GoalTest : public ::testing::Test {
 protected:
  // One won game is the starting point because the meter stays hidden while the count is 0; tests
  // of that case set it back themselves.
  void SetUp() override {
    world.loadGameScene();
    world.hub().gamesWon = 1;
  }

  // The static instance is dereferenced unchecked, so these helpers may run only after SetUp has
  // loaded the scene.
  GoalController& goals() const { return *GoalController::instance; }
  GoalMeter& meter() const { return *goals().goalMeter; }
  bool meterShown() const { return meter().slidingUI->visible; }
  std::string meterCaption() const { return meter().progressBar->progressText->text; }
  // Counts the children of the controller's object, which tells whether an update reused a goal or
  // made another.
  std::size_t goalObjects() const { return goals().gameObject().childCount(); }

  // Must stay above world: members are built in declaration order and destroyed in reverse, so the
  // backend exists before its transport is taken and outlives the world using it.
  HeldBackend backend;
  GameWorld world{backend.transport(), {}};
};

TEST_F(GoalTest, TheWalletMeterSlidesInWhileTheGoalIsUnfinishedAndOutOnceItIsMet) {
  goals().updateGoal(goal("wallet", 2, 5));
  EXPECT_TRUE(meterShown());
  EXPECT_EQ(meterCaption(), "2/5");

  // Meeting the target slides the meter out, but its caption is still brought up to date.
  goals().updateGoal(goal("wallet", 5, 5));
  EXPECT_FALSE(meterShown());
  EXPECT_EQ(meterCaption(), "5/5");
  EXPECT_EQ(goalObjects(), 1u) << "the second update changes the goal it made";
  EXPECT_EQ(goals().getGoal("wallet")->gameObject().name(), "GOAL_wallet");
}

// With no game won the update stops short of the meter altogether: it is neither shown nor given a
// caption, though the goal itself is stored.
TEST_F(GoalTest, BeforeTheFirstWonGameAGoalIsKeptButTheMeterStaysAsItWas) {
  world.hub().gamesWon = 0;
  goals().updateGoal(goal("wallet", 1, 3));
  EXPECT_TRUE(goals().isGoalInProgress("wallet"));
  EXPECT_FALSE(meterShown());
  EXPECT_EQ(meterCaption(), "");
}

TEST_F(GoalTest, AnyGoalUpdateRefreshesTheMeterForTheWalletGoal) {
  goals().updateGoal(goal("daily", 1, 4));
  EXPECT_FALSE(meterShown());
  EXPECT_TRUE(goals().isGoalInProgress("daily"));
  goals().updateGoal(goal("wallet", 1, 3));
  // The daily goal now stands at 2/4, yet the caption must read 1/3, since the meter follows the
  // wallet goal whichever goal was updated.
  goals().updateGoal(goal("daily", 2, 4));
  EXPECT_TRUE(meterShown());
  EXPECT_EQ(meterCaption(), "1/3");
  EXPECT_EQ(goalObjects(), 2u);
}

TEST_F(GoalTest, AMissingKeyResetsItsFieldSoAGoalWithoutTargetIsNotInProgress) {
  goals().updateGoal(goal("wallet", 1, 3));
  // The second record replaces the first instead of merging with it. The target falls from 3 to 0,
  // and progress 1 is not below 0, so the goal no longer counts as in progress and the meter goes.
  goals().updateGoal(engine::Json{{"actionName", "update_goal"}, {"goalName", "wallet"}, {"goalProgress", 1u}});
  const engine::Ref<Goal> wallet = goals().getGoal("wallet");
  EXPECT_EQ(wallet->goalTarget, 0);
  EXPECT_EQ(wallet->rewardCount, 0);
  EXPECT_FALSE(wallet->goalReward);
  EXPECT_FALSE(wallet->isGoalInProgress());
  EXPECT_FALSE(meterShown());
}

TEST_F(GoalTest, AnUpdateWithAMistypedFieldChangesNoGoal) {
  goals().updateGoal(goal("wallet", 1, 3));
  engine::Json mistyped = goal("wallet", 2, 3);
  mistyped["goalReward"] = "Other";
  // The text "3" is refused where a number is due. The reward in the same record is valid but must
  // not be stored either, so the fields have to be read before the goal is changed.
  mistyped["goalTarget"] = "3";
  EXPECT_THROW(goals().updateGoal(mistyped), JsonTypeError);
  const engine::Ref<Goal> wallet = goals().getGoal("wallet");
  EXPECT_EQ(wallet->goalReward, "Cash out");
  EXPECT_EQ(wallet->goalProgress, 1);
  EXPECT_EQ(wallet->goalTarget, 3);

  // Under a new name the same bad record must not leave an empty goal or a stray child object
  // behind.
  mistyped["goalName"] = "daily";
  EXPECT_THROW(goals().updateGoal(mistyped), JsonTypeError);
  EXPECT_FALSE(goals().getGoal("daily"));
  EXPECT_EQ(goalObjects(), 1u);
}

TEST_F(GoalTest, UnknownNamesAreNeitherFoundNorDeletedAndADeletedGoalIsGone) {
  EXPECT_FALSE(goals().getGoal("nothing"));
  goals().deleteGoal("nothing");
  goals().updateGoal(goal("wallet", 1, 3));
  // This reference is taken before the deletion to show that holding one does not keep the goal
  // alive: it tests false afterwards.
  const engine::Ref<Goal> wallet = goals().getGoal("wallet");
  goals().deleteGoal("wallet");
  EXPECT_FALSE(wallet);
  EXPECT_FALSE(goals().getGoal("wallet"));
  EXPECT_FALSE(goals().isGoalInProgress("wallet"));
}

TEST_F(GoalTest, TheUpdateGoalActionHandsTheWholeRecordToTheGoals) {
  // No frame is run before the checks, so the routine has to hand over the record as soon as it
  // starts.
  world.hub().startRoutine("action_update_goal", goal("wallet", 2, 3));
  EXPECT_EQ(goals().getGoal("wallet")->goalProgress, 2);
  EXPECT_EQ(goals().getGoal("wallet")->goalReward, "Cash out");
  EXPECT_EQ(goals().getGoal("wallet")->rewardCount, 2);
}

TEST_F(GoalTest, ANewBoardBeforeAnyWonGameHidesTheMeter) {
  goals().updateGoal(goal("wallet", 1, 3));
  ASSERT_TRUE(meterShown());
  // The meter is already up from the goal update, so it is the start of the new board that has to
  // notice the count of 0 and hide it.
  world.hub().gamesWon = 0;
  world.board().startNewGame(twoTileBoard(0, 3));
  EXPECT_FALSE(meterShown());
}

// The wallet goal that a won board brings to progress 1 ends the sequence with the wallet
// tutorial, and goes once it is finished.
class WalletGoalTest : public ::testing::Test, public ::testing::WithParamInterface<int> {
 protected:
  HeldBackend backend;
  GameWorld world{backend.transport(), {}};
};

// The reply brings the wallet goal to progress 1, so target 1 is finished and target 3 is not. The
// tutorial appears in both cases; only the deletion differs.
TEST_P(WalletGoalTest, AFinishedWalletGoalIsDeletedAtTheEndOfTheBoardAndAnUnfinishedOneKept) {
  const int target = GetParam();
  ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText(0, 4))));
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  world.tapFirstTwoTiles();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("endGame"); }, 10));
  // The goal is spliced in as the second action of the raw text, after a reward of 0, and the
  // closing brackets complete the array and the reply.
  backend.answer("endGame", R"({"gamesWon":1,"gameActions":[{"actionName":"collect_bitcoin","saReward":0},)" +
                                goal("wallet", 1, target).dump() + "]}");
  ASSERT_TRUE(world.runUntil([&] { return world.walletTutorialUp(); }));
  // The next game is held back until the player has visited the cash-out screen, so the sequence
  // must be waiting here.
  EXPECT_FALSE(world.nextGameButtonUp());
  world.visitCashOutScreen();
  ASSERT_TRUE(world.runUntil([&] { return world.nextGameButtonUp(); }));
  EXPECT_EQ(world.board().walletTutorialText->text,
            "When you win levels, Bitcoin goes in your piggy-bank\n\nTap and see for yourself!");
  for (const auto& object : world.board().walletTutorialObjects) EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(static_cast<bool>(GoalController::instance->getGoal("wallet")), target > 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, WalletGoalTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Target" + std::to_string(info.param); });

}  // namespace
