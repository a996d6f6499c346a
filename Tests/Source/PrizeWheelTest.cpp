// The prize wheel in the game scene: asking the server for it, its prize list checks, the spin
// request and the turn that lands on the server's segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "PrizeWheelWorld.h"
#include "Services/AdMediation.h"
#include "Shared/PrizeWheelCheck.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitRewarded.h"
#include "Source/AdsManager.h"
#include "Source/AnimatedReward.h"
#include "Source/RewardController.h"
#include "Source/GameOverScreen.h"
#include "Source/Interpolate.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIPrizeWheelIcon.h"
#include "Source/UI/UIServerMessage.h"

namespace {

using game_world::GameWorld;

// The body matches the 503 status that the failure tests hand to backend.fail, so the held request
// fails the same way in its status and in its JSON.
constexpr const char* backendDown =
    R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable","errorCode":1123,"errorMessage":"down"})";

// The order is part of the tests: the entry at index i fills segment i, and the amounts expected
// further down repeat this list by hand. Even indexes are satoshis, odd ones gems, except index 5,
// whose prize is neither. A change here has to be carried over to both expectations of the segment
// test.
const std::vector<std::string> eightPrizes = {
    R"({"prize":"sats","amount":1})", R"({"prize":"gems","amount":5})",  R"({"prize":"sats","amount":2})",
    R"({"prize":"gems","amount":10})", R"({"prize":"sats","amount":5})", R"({"prize":"bonus","amount":3})",
    R"({"prize":"sats","amount":10})", R"({"prize":"gems","amount":20})"};

std::string prizeList(const std::vector<std::string>& prizes) {
  std::string list = "[";
  // The opening bracket alone gives the list a size of 1, so a comma goes before every prize but
  // the first. An empty vector gives "[]".
  for (const std::string& prize : prizes) list += (list.size() > 1 ? "," : "") + prize;
  return list + "]";
}

// The prizes key is pasted in as raw JSON and has to bring its own trailing comma, because pwSeed
// follows it directly. An empty string therefore leaves the key out and still gives a valid reply,
// which is how the NoList case is made.
std::string showReply(const std::string& prizesKey, std::int64_t seed = 4321) {
  return R"({"gameActions":[{"actionName":"show_prizewheel",)" + prizesKey + R"("pwSeed":)" + std::to_string(seed) +
         "}]}";
}

std::string showReply(const std::vector<std::string>& prizes, std::int64_t seed = 4321) {
  return showReply(R"("prizes":)" + prizeList(prizes) + ",", seed);
}

class PrizeWheelTest : public game_world::PrizeWheelWorld {
 protected:
  using PrizeWheelWorld::PrizeWheelWorld;

  UIPrizeWheel& wheel() const { return *UIPrizeWheel::instance; }
  bool wheelOpen() const { return wheel().gameObject().activeSelf(); }

  // Returns with the request still held by the backend, so that a test can look at the waiting
  // state before it answers or fails the call. A failed ASSERT only leaves this helper, hence the
  // ASSERT_NO_FATAL_FAILURE round its calls.
  void askForWheel() {
    wheel().onShowPrizeWheel();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("showPrizeWheel"); }));
  }

  void openWheel(const std::vector<std::string>& prizes = eightPrizes) {
    ASSERT_NO_FATAL_FAILURE(askForWheel());
    backend.answer("showPrizeWheel", showReply(prizes));
    // The wheel being active is not enough: the test also waits for the lock to be lifted, so that
    // the taps that follow do not meet a locked screen.
    ASSERT_TRUE(world.runUntil([&] { return wheelOpen() && !world.lockUp(); }));
  }

};

TEST_F(PrizeWheelTest, TheServersPrizesFillTheSegmentsInOrder) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  const std::vector<std::string> amounts = {"1", "5", "2", "10", "5", "3", "10", "20"};
  for (int i = 0; i < UIPrizeWheel::segmentCount; ++i) {
    EXPECT_EQ(wheel().prizeAmounts[i]->text, amounts[i]) << i;
    // A prize that is neither satoshis nor gems shows the gem.
    EXPECT_EQ(wheel().prizeIcons[i]->sprite, i % 2 == 0 && i != 5 ? wheel().satsSprite : wheel().gemsSprite) << i;
  }
  // 4321 is the default seed of showReply. The spin request's check value is worked out from this
  // same number.
  EXPECT_EQ(wheel().pwSeed, 4321);
  EXPECT_TRUE(wheel().spinButton->activeSelf());
  EXPECT_TRUE(wheel().closeButton->activeSelf());
  EXPECT_FALSE(wheel().prizeWheelSegment->activeSelf());
  EXPECT_EQ(wheel().prizeWheelBlurred->color.a, 0);
}

TEST_F(PrizeWheelTest, ClosingTheWheelOpenedOverTheNoMovesPopupGivesThePopupBack) {
  GameOverScreen::instance->show();
  ASSERT_NO_FATAL_FAILURE(askForWheel());
  // The popup has to step aside as soon as the wheel is asked for, while the request is still
  // unanswered, and the spinner stands in for it.
  EXPECT_FALSE(world.noMovesPopupUp());
  EXPECT_TRUE(world.spinnerUp());
  backend.answer("showPrizeWheel", showReply(eightPrizes));
  ASSERT_TRUE(world.runUntil([&] { return wheelOpen() && !world.lockUp(); }));
  EXPECT_FALSE(world.noMovesPopupUp());

  world.tap(*wheel().closeButton);
  EXPECT_FALSE(wheelOpen());
  EXPECT_TRUE(world.noMovesPopupUp());
}

// One reply the wheel must refuse. The key is spliced into showReply as it stands, trailing comma
// included, so a case can also leave it out.
struct RefusedList {
  std::string name;
  std::string prizesKey;
};

class PrizeWheelRefusedListTest : public PrizeWheelTest, public ::testing::WithParamInterface<RefusedList> {};

TEST_P(PrizeWheelRefusedListTest, KeepsTheWheelClosedAndGivesTheNoMovesPopupBack) {
  GameOverScreen::instance->show();
  ASSERT_NO_FATAL_FAILURE(askForWheel());
  backend.answer("showPrizeWheel", showReply(GetParam().prizesKey));
  ASSERT_TRUE(world.runUntil([&] { return !world.lockUp(); }));
  // The lock is already down here. The extra time would show a wheel that opens late or a popup
  // that does not stay.
  world.harness.advance(1.5);
  EXPECT_FALSE(wheelOpen());
  EXPECT_TRUE(world.noMovesPopupUp());
}

// Works on a copy, so the shared list stays whole for the other tests. The index must be below 8.
// The replacement is plain text and may hold more than one entry.
std::vector<std::string> replaced(std::size_t index, const std::string& prize) {
  std::vector<std::string> prizes = eightPrizes;
  prizes[index] = prize;
  return prizes;
}

// Each case departs from the accepted list in one respect, so a refusal points at a single check.
// NineEntries replaces entry 0 with itself twice, joined by a comma: 7 untouched entries and 2 new
// ones make 9, without a second list to maintain.
INSTANTIATE_TEST_SUITE_P(
    Lists, PrizeWheelRefusedListTest,
    ::testing::Values(
        RefusedList{"SevenEntries", R"("prizes":)" +
                                        prizeList(std::vector<std::string>(eightPrizes.begin(), eightPrizes.end() - 1)) +
                                        ","},
        RefusedList{"NineEntries", R"("prizes":)" + prizeList(replaced(0, eightPrizes[0] + "," + eightPrizes[0])) + ","},
        RefusedList{"NoList", ""},
        RefusedList{"AmountZero", R"("prizes":)" + prizeList(replaced(4, R"({"prize":"sats","amount":0})")) + ","},
        RefusedList{"EmptyPrizeName", R"("prizes":)" + prizeList(replaced(2, R"({"prize":"","amount":4})")) + ","},
        RefusedList{"NoPrizeName", R"("prizes":)" + prizeList(replaced(7, R"({"amount":4})")) + ","}),
    [](const ::testing::TestParamInfo<RefusedList>& info) { return info.param.name; });

TEST_F(PrizeWheelTest, AShuffleTheGemsDoNotCoverOpensTheWheelInsteadOverTheNoMovesPopup) {
  // The player holds 10 gems at the start, the balance an unturned spin leaves in the path test,
  // so a cost of 11 is the smallest one they cannot pay.
  world.hub().shuffleCost = 11;
  GameOverScreen::instance->show();
  world.tap(*GameOverScreen::instance->shuffleButton);
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("showPrizeWheel"); }));
  EXPECT_FALSE(backend.waiting("shuffleGame"));
  backend.answer("showPrizeWheel", showReply(eightPrizes));
  ASSERT_TRUE(world.runUntil([&] { return wheelOpen() && !world.lockUp(); }));
  EXPECT_FALSE(world.noMovesPopupUp());
  world.tap(*wheel().closeButton);
  EXPECT_TRUE(world.noMovesPopupUp());
}

TEST_F(PrizeWheelTest, AFailedOpeningLowersTheLockAndGivesTheNoMovesPopupBackWithoutAFailurePopup) {
  GameOverScreen::instance->show();
  ASSERT_NO_FATAL_FAILURE(askForWheel());
  backend.fail("showPrizeWheel", 503, backendDown);
  ASSERT_TRUE(world.runUntil([&] { return !world.lockUp(); }));
  // Leaves time for a failure popup or a further call to turn up before the checks, since both
  // would come only after the lock is down.
  world.harness.advance(6);
  EXPECT_FALSE(wheelOpen());
  EXPECT_TRUE(world.noMovesPopupUp());
  EXPECT_FALSE(UIServerMessage::instance->isShowing());
  EXPECT_EQ(backend.asked().back(), "showPrizeWheel") << "a silent call is not retried";
}

TEST_F(PrizeWheelTest, TheSpinRequestCarriesTheCheckValueOfTheShownSeedAndHidesBothButtons) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  world.tap(*wheel().spinButton);
  // The buttons are checked before any frame is run, so they must go in the tap itself. That
  // leaves no moment for a second press while the request is on its way.
  EXPECT_FALSE(wheel().spinButton->activeSelf());
  EXPECT_FALSE(wheel().closeButton->activeSelf());
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("spinPrizeWheel"); }));
  // The expected value comes from the shared rule, fed with the seed that showReply sent. A wheel
  // that lost or changed the seed would send another value and fail here.
  EXPECT_EQ(backend.request("spinPrizeWheel").parameter()["ms"], *rules::prizeWheelCheckValue(4321, "P1"));
}

TEST_F(PrizeWheelTest, AFailedSpinRequestBringsTheCloseButtonBack) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  wheel().onSpinPrizeWheel();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("spinPrizeWheel"); }));
  backend.fail("spinPrizeWheel", 503, backendDown);
  ASSERT_TRUE(world.runUntil([&] { return wheel().closeButton->activeSelf(); }));
  EXPECT_TRUE(wheelOpen());
  EXPECT_FALSE(wheel().spinButton->activeSelf()) << "the server answers one spin per wheel shown";
  EXPECT_FALSE(UIServerMessage::instance->isShowing());
  world.tap(*wheel().closeButton);
  EXPECT_FALSE(wheelOpen());
}

// The angle starts at whole turns and runs down to the segment. Eight segments of 45 degrees put
// segment 3 at 3 x 45 = 135. The first spin starts at 9 x 360 = 3240 and the second at 18 x 360 =
// 6480, so the starting angle grows by nine turns with each spin.
TEST_F(PrizeWheelTest, EachSpinTurnsNineTimesFurtherAndLandsOnItsSegment) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  wheel().revealSpinResults(3);
  EXPECT_FLOAT_EQ(wheel().prizeWheelRT->localRotation, 3240);
  EXPECT_TRUE(wheel().isSpinning());
  // The two steps enclose the length of the turn: still running at 6.9 seconds and over at 7.1.
  world.harness.advance(6.9);
  EXPECT_TRUE(wheel().isSpinning());
  world.harness.advance(0.2);
  EXPECT_FALSE(wheel().isSpinning());
  EXPECT_NEAR(wheel().prizeWheelRT->localRotation, 135, 1e-3);

  wheel().revealSpinResults(0);
  EXPECT_FLOAT_EQ(wheel().prizeWheelRT->localRotation, 6480);
}

// One moment of the turn: its progress from 0 to 1, the degrees the wheel is off the plain eased
// curve, and the opacity of the blurred wheel.
struct SpinPose {
  std::string name;
  float anim;
  float swing;
  float blurAlpha;
};

class PrizeWheelPoseTest : public PrizeWheelTest, public ::testing::WithParamInterface<SpinPose> {};

TEST_P(PrizeWheelPoseTest, SettlesWithASwingPastTheEndAndClearsTheBlurByHalfWay) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  wheel().revealSpinResults(3);
  // The turn has to be started first, since revealSpinResults sets up the path from 3240 to 135.
  // The progress is then moved by hand instead of waiting for it.
  wheel().anim = GetParam().anim;
  // A frame without time poses the wheel at exactly that progress.
  world.harness.frames(1, 0);
  // Taking the eased angle away from the measured one leaves the swing alone, so the table can
  // list it in small numbers.
  const float eased = Interpolate::easeOutCubic(3240, 135, GetParam().anim);
  EXPECT_NEAR(wheel().prizeWheelRT->localRotation - eased, GetParam().swing, 1e-3);
  EXPECT_NEAR(wheel().prizeWheelBlurred->color.a, GetParam().blurAlpha, 1e-6);
}

// The swing lives in the last 15 percent: zero at 0.85, deepest half way to the end at (0.85 + 1)
// / 2 = 0.925, and zero again at 1, so the wheel still rests exactly on its segment. It is
// negative because the angle is falling, which makes lower than 135 past the end. The blur keeps
// 0.75 at a quarter and is gone by half.
INSTANTIATE_TEST_SUITE_P(Progress, PrizeWheelPoseTest,
                         ::testing::Values(SpinPose{"Start", 0, 0, 1}, SpinPose{"Quarter", 0.25f, 0, 0.75f},
                                           SpinPose{"Half", 0.5f, 0, 0}, SpinPose{"SwingBegins", 0.85f, 0, 0},
                                           SpinPose{"SwingDeepest", 0.925f, -7.5f, 0},
                                           SpinPose{"End", 1, 0, 0}),
                         [](const ::testing::TestParamInfo<SpinPose>& info) { return info.param.name; });

// The prizes are a whole JSON array, unlike the key that showReply takes. Segment 3 gives the 135
// degrees the tests expect, 14400 seconds are the 240 minutes of the icon's countdown, and 50 and
// 25 are the satoshis and gems expected after a turn.
std::string spinReply(const std::string& prizes, int prizeIndex = 3) {
  return R"({"gameActions":[{"actionName":"spin_prizewheel","prizes":)" + prizes + R"(,"prizeIndex":)" +
         std::to_string(prizeIndex) + R"(,"nextSpinTime":14400,"SA":50,"GM":25}]})";
}

// Counts what is in the air at this moment only. Rewards come and go during a flight, so the spin
// tests keep the highest count over many frames.
int flyingRewards() {
  int flying = 0;
  for (AnimatedReward* reward : RewardController::instance->gameObject().getComponentsInChildren<AnimatedReward>()) {
    if (reward) ++flying;
  }
  return flying;
}

// The wheel's spin, from the press to the end of the server's spin action.
class PrizeWheelSpinTest : public PrizeWheelTest {
 protected:
  // Plays a whole spin and leaves its traces in the two members below. A test that wants its own
  // ad ending must script it before this call, because the ad is shown in here.
  void spin(const std::string& reply) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    world.tap(*wheel().spinButton);
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("spinPrizeWheel"); }));
    backend.answer("spinPrizeWheel", reply);
    // watch is called first in the condition, so a sample is taken even on the check that finds
    // the wheel closed. Swapping the two sides would lose it. The wait after this one is not
    // asserted, because a spin that never turned simply runs out its ten seconds.
    ASSERT_TRUE(world.runUntil([&] { return watch() || !wheelOpen(); }, 30));
    // Only a turned wheel gets its close button back, at the very end; a closed one never does.
    world.runUntil([&] { return watch(); }, 10);
  }

  // Notes what flies and turns; true once the close button is back.
  bool watch() {
    // The condition has side effects on purpose: runUntil calls it again and again, which makes it
    // the sampler for the peak count and for a turn behind the ad.
    mostFlying = std::max(mostFlying, flyingRewards());
    if (wheel().isSpinning() && AdsManager::instance->rewardedAdUnits[0]->showingAd) turnedWhileAdShowed = true;
    return wheel().closeButton->activeSelf();
  }

  int mostFlying = 0;
  bool turnedWhileAdShowed = false;
};

using ShowEvent = testing_support::ScriptedAdMediation::ShowEvent;

// The events an ad reports, in order, and whether the wheel may turn after them.
struct SpinPath {
  std::string name;
  std::vector<ShowEvent> adEvents;
  bool turns;
};

class PrizeWheelSpinPathTest : public PrizeWheelSpinTest, public ::testing::WithParamInterface<SpinPath> {};

TEST_P(PrizeWheelSpinPathTest, OnlyARewardedAdTurnsTheWheelFliesThePrizesAndSetsTheNewBalances) {
  endShowsWith(GetParam().adEvents);
  ASSERT_NO_FATAL_FAILURE(spin(spinReply(R"([{"prize":"sats","amount":4}])")));
  // Read after everything has ended, so this flag tells whether the wheel turned at all, while
  // isSpinning() falls when the turn is over.
  EXPECT_EQ(wheel().spinning, GetParam().turns);
  // Four satoshis at two coins each make 8.
  EXPECT_EQ(mostFlying, GetParam().turns ? 8 : 0);
  EXPECT_EQ(world.hub().satoshis, GetParam().turns ? 50u : 0u);
  // Without a turn the reply's balances must not be taken over: the player keeps the 0 satoshis
  // and 10 gems of the start.
  EXPECT_EQ(world.hub().gems, GetParam().turns ? 25u : 10u);
  EXPECT_EQ(world.satoshiBalanceShown(), GetParam().turns ? "50" : "0");
  EXPECT_EQ(world.gemBalanceShown(), GetParam().turns ? "25" : "10");
  EXPECT_FALSE(wheelOpen());
  EXPECT_FALSE(turnedWhileAdShowed) << "the wheel turns once the ad has closed";
  if (GetParam().turns) {
    EXPECT_NEAR(wheel().prizeWheelRT->localRotation, 135, 1e-3);
    EXPECT_TRUE(wheel().prizeWheelSegment->activeSelf()) << "the blink ends with the segment lit";
  }
  // The server's wait reached the icon before the wheel's closing refreshed it.
  EXPECT_TRUE(world.hub().prizeWheelIcon->countdownTimer->activeSelf());
  // 14400 seconds are 240 minutes, and once a moment has passed only 239 whole minutes are left.
  // Comparing three characters keeps the check free of the seconds.
  EXPECT_EQ(world.hub().prizeWheelIcon->timeText->text.substr(0, 3), "239");
}

// The first and the last path hold the same events in a different order. A reward reported after
// the ad is hidden comes too late, so that path ends like the one without a reward.
INSTANTIATE_TEST_SUITE_P(
    Paths, PrizeWheelSpinPathTest,
    ::testing::Values(
        SpinPath{"RewardThenClosed",
                 {ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::RewardReceived, ShowEvent::Hidden}, true},
        SpinPath{"ClosedWithoutReward", {ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::Hidden}, false},
        SpinPath{"RewardAfterClosing",
                 {ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::Hidden, ShowEvent::RewardReceived}, false}),
    [](const ::testing::TestParamInfo<SpinPath>& info) { return info.param.name; });

TEST_F(PrizeWheelSpinTest, ARewardGrantedWhileTheAdStillShowsTurnsTheWheelOnlyOnceTheAdHasClosed) {
  // The script has no Hidden event, so the ad stays up until the test reports its closing by hand.
  endShowsWith({ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::RewardReceived});
  ASSERT_NO_FATAL_FAILURE(openWheel());
  world.tap(*wheel().spinButton);
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("spinPrizeWheel"); }));
  backend.answer("spinPrizeWheel", spinReply(R"([{"prize":"sats","amount":4}])"));
  const engine::Ref<AdUnit> unit = rewardedUnits()[0];
  auto& rewarded = static_cast<AdUnitRewarded&>(*unit);
  ASSERT_TRUE(world.runUntil([&] { return rewarded.rewardGranted; }));
  // The reward is already granted here. Three seconds with the ad still up prove that the grant
  // alone sets nothing in motion.
  world.harness.advance(3);
  EXPECT_TRUE(rewarded.showingAd);
  EXPECT_TRUE(wheelOpen());
  EXPECT_FALSE(wheel().spinning) << "no turn behind the ad";
  EXPECT_EQ(world.hub().satoshis, 0u);

  // Only now does the ad close. The wheel then has one second to begin its turn, and watch follows
  // it to the end as in spin.
  ads->rewardedEvents.hidden.emit(unit->_appLovinID, ads->adFor(services::AdKind::Rewarded, unit->_appLovinID));
  ASSERT_TRUE(world.runUntil([&] { return wheel().isSpinning(); }, 1));
  EXPECT_TRUE(wheelOpen());
  ASSERT_TRUE(world.runUntil([&] { return watch(); }, 15));
  EXPECT_FALSE(turnedWhileAdShowed);
  EXPECT_EQ(mostFlying, 8);
  EXPECT_EQ(world.hub().satoshis, 50u);
}

TEST_F(PrizeWheelSpinTest, WithoutAReadyAdTheWheelStaysOpenWithItsCloseButton) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  world.tap(*wheel().spinButton);
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("spinPrizeWheel"); }));
  // The ads are used up between the press and the answer: the wheel was opened with an ad ready
  // and finds none when the server's prize arrives.
  ASSERT_NO_FATAL_FAILURE(useUpRewardedAds());
  backend.answer("spinPrizeWheel", spinReply(R"([{"prize":"sats","amount":4}])"));
  ASSERT_TRUE(world.runUntil([&] { return wheel().closeButton->activeSelf(); }));
  // Longer than a full turn of about seven seconds, so a turn that started by mistake, or prizes
  // sent flying, would not be missed.
  world.harness.advance(8);
  EXPECT_TRUE(wheelOpen());
  EXPECT_FALSE(wheel().spinning);
  EXPECT_EQ(flyingRewards(), 0);
  EXPECT_EQ(world.hub().satoshis, 0u);
}

// The reply still carries a wait and new balances. The wait must reach the icon, while the
// satoshis stay at 0 because no turn has handed them over.
TEST_F(PrizeWheelSpinTest, NoPrizesOnlyResetTheIconsWaitAndCloseTheWheel) {
  ASSERT_NO_FATAL_FAILURE(spin(spinReply("[]")));
  EXPECT_FALSE(wheelOpen());
  EXPECT_FALSE(wheel().spinning);
  EXPECT_TRUE(world.hub().prizeWheelIcon->countdownTimer->activeSelf());
  EXPECT_EQ(world.hub().satoshis, 0u);
}

struct PrizeFlight {
  std::string name;
  std::string prize;
  int flying;
};

class PrizeWheelFlightTest : public PrizeWheelSpinTest, public ::testing::WithParamInterface<PrizeFlight> {};

TEST_P(PrizeWheelFlightTest, SatoshisFlyTwoCoinsEachUpToThirtyAndGemsOneEach) {
  ASSERT_NO_FATAL_FAILURE(spin(spinReply("[" + GetParam().prize + "]")));
  EXPECT_EQ(mostFlying, GetParam().flying);
}

// Twenty satoshis would be 40 coins and stop at 30, while three give 6. Twice 1500000000 is
// 3000000000, more than a signed 32-bit number holds, and must still end at the cap. 4294967299 is
// 2^32 + 3, and the 6 coins expected show that only its low 32 bits, a 3, count.
INSTANTIATE_TEST_SUITE_P(
    Prizes, PrizeWheelFlightTest,
    ::testing::Values(PrizeFlight{"TwentySats", R"({"prize":"sats","amount":20})", 30},
                      PrizeFlight{"ThreeSats", R"({"prize":"sats","amount":3})", 6},
                      PrizeFlight{"HugeSats", R"({"prize":"sats","amount":1500000000})", 30},
                      PrizeFlight{"SatsBeyond32Bits", R"({"prize":"sats","amount":4294967299})", 6},
                      PrizeFlight{"FourGems", R"({"prize":"gems","amount":4})", 4},
                      PrizeFlight{"NoGems", R"({"prize":"gems","amount":0})", 0},
                      PrizeFlight{"UnknownPrize", R"({"prize":"tickets","amount":5})", 0}),
    [](const ::testing::TestParamInfo<PrizeFlight>& info) { return info.param.name; });

// The real renderer under the dummy video driver, at the window's size.
class RenderedPrizeWheelTest : public PrizeWheelTest {
 protected:
  RenderedPrizeWheelTest() : PrizeWheelTest({.assets = true}) {}

  // The pixel at a point of the canvas, measured from its centre.
  engine::Color at(float canvasX, float canvasY) const {
    // Turns centre coordinates with y upwards into top-left ones with y downwards. The spin
    // button's (-200, -560) becomes (540 - 200, 960 + 560) = (340, 1520), which is pixel (170,
    // 760) of the 540 x 960 window.
    return window.at(game_world::RenderedWindow::canvasWidth / 2 + canvasX,
                     game_world::RenderedWindow::canvasHeight / 2 - canvasY);
  }

  // Holds a reference to the world, which belongs to the base class and so is built before the
  // window and outlives it.
  game_world::RenderedWindow window{world};
};

TEST_F(RenderedPrizeWheelTest, TheWheelTurnsUnderItsBlurWithTheButtonsAwayOnceItsAdHasClosed) {
  ASSERT_NO_FATAL_FAILURE(openWheel());
  world.harness.advance(0.5);
  window.render("prize-wheel.png");
  const engine::Color spin = at(-200, -560);
  EXPECT_GT(spin.g, spin.r + 0.15f) << "the spin button is green";

  world.tap(*wheel().spinButton);
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("spinPrizeWheel"); }));
  backend.answer("spinPrizeWheel", spinReply(R"([{"prize":"sats","amount":4}])"));
  ASSERT_TRUE(world.runUntil([&] { return wheel().isSpinning(); }, 10));
  EXPECT_FALSE(rewardedUnits()[0]->showingAd);
  // Two of about seven seconds is a progress near 0.29, between the poses at a quarter, with a
  // blur of 0.75, and at half, with none. The blur must therefore be partly clear in the picture.
  world.harness.advance(2);
  window.render("prize-wheel-spin.png");
  EXPECT_GT(wheel().prizeWheelBlurred->color.a, 0.2f);
  EXPECT_LT(wheel().prizeWheelBlurred->color.a, 0.8f);
  // The same point as before the spin, so only the button's going can take the green away.
  const engine::Color button = at(-200, -560);
  EXPECT_LT(button.g, button.r + 0.15f) << "no spin button while the wheel turns";
}

}  // namespace
