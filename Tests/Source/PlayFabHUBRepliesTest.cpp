/*
 * Feeds JSON replies straight into the hub and checks how it applies balances and runs the listed
 * actions. Reply handling has two stages: balances and limits are applied within the call itself,
 * then the actions run one after another as routines spread over frames. A hub subclass adds a
 * waiting and a failing action that log the frame of each step, and the tests compare those logs
 * to prove order and delays. No server reply is involved, so timing depends on game frames alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "PlayFabHUBFixture.h"
#include "Source/CurrencyCounter.h"

namespace hub_test {
namespace {

// A hub with two extra actions that note when they start and end, in game frames.
class ProbeHub : public PlayFabHUB {
 public:
  struct Step {
    std::string what;
    std::int64_t frame;
  };

  // A reply names an action without the prefix: "wait" in the JSON reaches the routine registered
  // as "action_wait".
  ProbeHub() {
    defineRoutine("action_wait", &ProbeHub::action_wait);
    defineRoutine("action_fail", &ProbeHub::action_fail);
  }

  // The action is taken by value so that the routine has its own copy after it suspends; a
  // reference could dangle once the reply is gone. Frames are turned into seconds at 60 a second,
  // so 30 becomes 0.5.
  engine::Routine action_wait(engine::Json action) {
    const std::string tag = *getJSONstring(action, "tag");
    note("start " + tag);
    co_await engine::seconds(getJSONint(action, "frames") / 60.0);
    note("end " + tag);
  }

  engine::Routine action_fail(engine::Json action) {
    note("start fail");
    // The failure comes after a suspension, so it is raised when the routine resumes and not in
    // the call that started it. The test passes 3 where a bool is expected.
    co_await engine::nextFrame();
    getJSONbool(action, "notABool");
  }

  std::vector<Step> steps;

 private:
  void note(std::string what) { steps.push_back({std::move(what), engine::Time::frameCount()}); }
};

class PlayFabHUBRepliesTest : public PlayFabHUBFixture {
 protected:
  void SetUp() override {
    // The same object as hub, kept under its own type to reach the logged steps.
    probe = &loadHubScene<ProbeHub>();
    satoshiCounter = &addCounter("SatoshiCounter");
    gemsCounter = &addCounter("GemsCounter");
    hub->satoshiCurrencyCounter = satoshiCounter;
    hub->gemsCurrencyCounter = gemsCounter;
    // The order is from empty to full, as the hub picks a sprite by index: 0 is "empty" and 3 is
    // "full".
    for (const char* name : {"empty", "some", "more", "full"}) {
      hub->piggyBankSprites.push_back(std::make_shared<engine::Sprite>(engine::Sprite::solid(name, 2, 2, 0, 0, 0)));
    }
    piggyBank = &engine::ui::createImage(*lock->gameObject().scene().find("Canvas"), "PiggyBank", nullptr);
    hub->piggyBankImages = {piggyBank};
  }

  CurrencyCounter& addCounter(const std::string& name) {
    engine::GameObject& object = lock->gameObject().scene().createObject(name);
    auto& counter = object.addComponent<CurrencyCounter>();
    counter.text = engine::ui::createText(object, "Amount", "");
    return counter;
  }

  std::vector<std::string> stepNames() const {
    std::vector<std::string> names;
    for (const auto& step : probe->steps) names.push_back(step.what);
    return names;
  }
  // Finds the first step with that text, so tags must differ within a test. A missing step gives
  // -1.
  std::int64_t frameOf(const std::string& what) const {
    for (const auto& step : probe->steps) {
      if (step.what == what) return step.frame;
    }
    return -1;
  }
  // An exception thrown while the reply is being applied passes through to the test, which the
  // wrong-type test depends on.
  void reply(const std::string& json) { hub->OnGameActionSuccess(engine::Json::parse(json)); }

  ProbeHub* probe = nullptr;
  CurrencyCounter* satoshiCounter = nullptr;
  CurrencyCounter* gemsCounter = nullptr;
  engine::Image* piggyBank = nullptr;
};

TEST_F(PlayFabHUBRepliesTest, ActionsRunStrictlyInOrderEachWaitingForTheLast) {
  reply(R"({"gameActions":[{"actionName":"wait","tag":"A","frames":30}, null,
                           {"actionName":"wait","tag":"B","frames":1},
                           {"actionName":"no_such_action"},
                           {"actionName":"wait","tag":"C","frames":2}]})");
  // The list needs 30 + 1 + 1 + 2 = 34 frames, well within the 120 that pass here.
  harness.advance(2);

  EXPECT_EQ(stepNames(), (std::vector<std::string>{"start A", "end A", "start B", "end B", "start C", "end C"}));
  EXPECT_EQ(frameOf("end A") - frameOf("start A"), 30);
  EXPECT_EQ(frameOf("start B"), frameOf("end A")) << "a null element is skipped without a wait";
  EXPECT_EQ(frameOf("start C"), frameOf("end B") + 1) << "an unknown action costs one frame";
  EXPECT_EQ(probe->runningRoutineCount(), 0u);
}

TEST_F(PlayFabHUBRepliesTest, AnActionWithoutANameHoldsTheListForOneSecond) {
  const std::int64_t replied = engine::Time::frameCount();
  reply(R"({"gameActions":[{"tag":"unnamed"},{"actionName":""},{"actionName":"wait","tag":"A","frames":1}]})");
  // The 180 frames cover two pauses of 60 and the single frame of the wait.
  harness.advance(3);
  EXPECT_EQ(stepNames(), (std::vector<std::string>{"start A", "end A"}));
  EXPECT_EQ(frameOf("start A") - replied, 120) << "an absent and an empty name each pause for 60 frames";
}

TEST_F(PlayFabHUBRepliesTest, TwoRepliesRunTheirDispatchersSideBySide) {
  // A2 has to wait for A, which belongs to its own list, but not for B. B ends after 3 frames
  // while A still runs until frame 10.
  reply(R"({"gameActions":[{"actionName":"wait","tag":"A","frames":10},{"actionName":"wait","tag":"A2","frames":1}]})");
  reply(R"({"gameActions":[{"actionName":"wait","tag":"B","frames":3}]})");
  harness.advance(1);
  EXPECT_EQ(stepNames(),
            (std::vector<std::string>{"start A", "start B", "end B", "end A", "start A2", "end A2"}));
}

TEST_F(PlayFabHUBRepliesTest, AFailedActionIsLoggedAndTheNextOneStillRuns) {
  reply(R"({"gameActions":[{"actionName":"fail","notABool":3},{"actionName":"wait","tag":"after","frames":1}]})");
  harness.advance(1);
  // There is no "end" step for the failing action, and the one after it still starts, so the
  // exception ends that action and not the list.
  EXPECT_EQ(stepNames(), (std::vector<std::string>{"start fail", "start after", "end after"}));
}

TEST_F(PlayFabHUBRepliesTest, OnlyAReplyWithoutActionsLowersTheLock) {
  lock->show(true);
  reply(R"({"gameActions":[]})");
  harness.frames(3);
  EXPECT_TRUE(lock->gameObject().activeSelf()) << "an empty list leaves the lock to the actions";

  // A null list and an absent one count as no actions, unlike the empty list above. Both lower the
  // lock at once, without a frame passing.
  reply(R"({"gameActions":null})");
  EXPECT_FALSE(lock->gameObject().activeSelf());
  lock->show(true);
  reply(R"({"SA":5})");
  EXPECT_FALSE(lock->gameObject().activeSelf());
}

TEST_F(PlayFabHUBRepliesTest, ConfigurationActionWaitsOneFrameAndDefaultsToUnpinned) {
  // Starts from a pinned revision to show that a configuration without one resets it to -1 and
  // does not keep the old value.
  hub->cloudScriptSpecificRevision = 7;
  reply(R"({"gameActions":[{"actionName":"get_config"},{"actionName":"wait","tag":"next","frames":1}]})");
  // Checked before any frame has run: the configuration takes effect inside the reply call, and
  // just the following action is held back by a frame.
  EXPECT_TRUE(hub->hasGameConfig);
  EXPECT_EQ(hub->cloudScriptSpecificRevision, -1);
  EXPECT_FALSE(hub->showGameInfo);
  EXPECT_TRUE(probe->steps.empty());
  harness.frames(1);
  EXPECT_EQ(stepNames(), std::vector<std::string>{"start next"});
}

TEST_F(PlayFabHUBRepliesTest, BalancesJumpOnTheCountersTheReplyNames) {
  // Gems are set beforehand and left out of the reply, so the checks show that an unnamed balance
  // keeps its value and its counter text.
  hub->gems = 12;
  gemsCounter->refreshValue(12, true);
  reply(R"({"SA":150,"gamesWon":4})");
  harness.frames(1);

  EXPECT_EQ(hub->satoshis, 150u);
  EXPECT_EQ(hub->gems, 12u);
  EXPECT_EQ(hub->gamesWon, 4u);
  EXPECT_EQ(satoshiCounter->text->text, "150");
  EXPECT_EQ(gemsCounter->text->text, "12");
  EXPECT_EQ(piggyBank->sprite->name(), "full") << "ceiling(0.75 x 3) = 3";

  // Rounding up means that even one satoshi moves the bank off "empty"; only zero gives index 0.
  reply(R"({"SA":1})");
  EXPECT_EQ(piggyBank->sprite->name(), "some");
  reply(R"({"SA":0})");
  EXPECT_EQ(piggyBank->sprite->name(), "empty");
}

TEST_F(PlayFabHUBRepliesTest, WithdrawalLimitRechargesInProportionToWhatWasSpent) {
  // Reads the real clock, so the results drift slightly while the test runs; the tolerance of 0.01
  // hours is 36 seconds.
  const auto hoursUntilRecharge = [&] {
    return std::chrono::duration<double, std::ratio<3600>>(hub->wlRechargeTime - std::chrono::system_clock::now())
        .count();
  };
  // 250 of 1000 are spent, a quarter, and a quarter of 24 hours is 6.
  reply(R"({"WL":750,"maxSatoshiWithdrawalLimit":1000})");
  EXPECT_NEAR(hoursUntilRecharge(), 6, 0.01);
  // The limit is not repeated from here on, so the 1000 from the first reply must still be in
  // force.
  reply(R"({"WL":0})");
  EXPECT_NEAR(hoursUntilRecharge(), 24, 0.01);
  reply(R"({"WL":1000})");
  EXPECT_NEAR(hoursUntilRecharge(), 0, 0.01);
  reply(R"({"WL":1500})");
  EXPECT_NEAR(hoursUntilRecharge(), 24, 0.01) << "more open than the limit wraps to a full day";
}

TEST_F(PlayFabHUBRepliesTest, ABalanceOfTheWrongTypeStopsTheReplyBeforeItsActions) {
  lock->show(true);
  // The negative amount is refused in the call itself, before the action list is reached. This
  // differs from an error inside an action, which does not reach the caller.
  EXPECT_THROW(reply(R"({"SA":-5,"gameActions":[{"actionName":"wait","tag":"A","frames":1}]})"), JsonTypeError);
  harness.frames(3);
  EXPECT_TRUE(probe->steps.empty());
  EXPECT_TRUE(lock->gameObject().activeSelf());
}

}  // namespace
}  // namespace hub_test
