// The prize wheel's icon on the heads-up display: the server's wait counted down, its looks
// while waiting and while ready, and the spin that draws the eye.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "GameWorld.h"
#include "PrizeWheelWorld.h"
#include "Source/AdsManager.h"
#include "Source/UI/SlidingUI.h"
#include "Source/UI/UIPrizeWheelIcon.h"

namespace {


// Reads the icon's state from its parts on screen. The helpers look the icon up through the hub on
// each call and keep no state of their own.
class PrizeWheelIconTest : public game_world::PrizeWheelWorld {
 protected:
  UIPrizeWheelIcon& icon() const { return *world.hub().prizeWheelIcon; }
  bool countdownShown() const { return icon().countdownTimer->activeSelf(); }
  bool badgeShown() const { return icon().notificationBadge->activeSelf(); }
  // Looks at the red channel alone: full red counts as the normal look and anything below 1 as
  // greyed.
  bool grey() const { return icon().prizeWheelImage->color.r < 1; }

  // An ad that loads tells the icon through the hub; one that is used up does not.
  void setAdReady(bool ready) {
    if (ready) {
      ASSERT_NO_FATAL_FAILURE(loadRewardedAd());
    } else {
      ASSERT_NO_FATAL_FAILURE(useUpRewardedAds());
      world.hub().refreshIconClientStatus();
    }
  }
};

// A wait in seconds, the time that then passes, and the text expected on the icon afterwards.
struct Countdown {
  std::string name;
  int waitSeconds;
  double elapsed;
  // Empty: no wait left.
  std::string shown;
};

class PrizeWheelCountdownTest : public PrizeWheelIconTest, public ::testing::WithParamInterface<Countdown> {};

TEST_P(PrizeWheelCountdownTest, ShowsWholeMinutesAndSecondsLeft) {
  // An ad must be ready, or the icon would stay disabled even with no wait left and the last check
  // would fail for another reason.
  ASSERT_NO_FATAL_FAILURE(setAdReady(true));
  icon().resetTimer(GetParam().waitSeconds);
  icon().refreshClientStatus();
  world.harness.advance(GetParam().elapsed);
  EXPECT_EQ(countdownShown(), !GetParam().shown.empty());
  if (countdownShown()) {
    EXPECT_EQ(icon().timeText->text, GetParam().shown);
  }
  // With an ad ready the icon is enabled exactly when no countdown is shown.
  EXPECT_EQ(icon().enabled, GetParam().shown.empty());
}

// Seconds are cut, not rounded: 60 less 0.1 leaves 59.9 and shows "00:59". Minutes do not roll
// over into hours, so 4500 seconds shows "75:00". With 0.9 seconds left the countdown is already
// gone.
INSTANTIATE_TEST_SUITE_P(Waits, PrizeWheelCountdownTest,
                         ::testing::Values(Countdown{"NinetySeconds", 90, 0, "01:30"},
                                           Countdown{"JustUnderAMinute", 60, 0.1, "00:59"},
                                           Countdown{"UnderASecond", 1, 0.1, ""},
                                           Countdown{"AnHourAndAQuarter", 4500, 0, "75:00"}),
                         [](const ::testing::TestParamInfo<Countdown>& info) { return info.param.name; });

TEST_F(PrizeWheelIconTest, WhileAWaitRunsTheIconIsGreyWithoutABadgeAndAPressAsksTheServerForItsWord) {
  ASSERT_NO_FATAL_FAILURE(setAdReady(true));
  icon().resetTimer(90);
  icon().refreshClientStatus();
  EXPECT_TRUE(grey());
  EXPECT_FALSE(badgeShown());
  // The icon is grey but not dead: a press during the wait still sends the request.
  icon().onPress();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("showPrizeWheel"); }, 1));
  backend.answer("showPrizeWheel", R"({"gameActions":[{"actionName":"show_prizewheel","prizes":[]}]})");
  // The answer has no prizes, so the wait lock has to come down without a wheel to show. The
  // second press at the end needs it out of the way.
  ASSERT_TRUE(world.runUntil([&] { return !world.lockUp(); }, 1));

  // The request and its answer already used up some frames, so 89 more seconds leave less than one
  // of the 90, which reads "00:00" while the countdown is still up.
  world.harness.advance(89);
  EXPECT_EQ(icon().timeText->text, "00:00");
  ASSERT_TRUE(world.runUntil([&] { return !countdownShown(); }, 1));
  EXPECT_TRUE(icon().enabled);
  EXPECT_FALSE(grey());
  EXPECT_TRUE(badgeShown());
  icon().onPress();
  EXPECT_TRUE(world.runUntil([&] { return backend.waiting("showPrizeWheel"); }, 1));
}

TEST_F(PrizeWheelIconTest, AnAdThatLoadsWhileNoWaitRunsEnablesTheIconAndSpinsItAtOnce) {
  ASSERT_NO_FATAL_FAILURE(setAdReady(false));
  // A spin begun earlier may still be turning. It is left to end, so the spin seen at the end of
  // the test must come from the ad that loads.
  ASSERT_TRUE(world.runUntil([&] { return !icon().isSpinning(); }, 3));
  EXPECT_FALSE(icon().enabled);
  EXPECT_TRUE(grey());
  EXPECT_FALSE(badgeShown());

  ASSERT_NO_FATAL_FAILURE(setAdReady(true));
  EXPECT_TRUE(icon().enabled);
  EXPECT_FALSE(grey());
  EXPECT_TRUE(badgeShown());
  EXPECT_TRUE(icon().isSpinning());
}

TEST_F(PrizeWheelIconTest, BecomingEnabledAgainAndAgainKeepsOneAttentionSpinEvery27AndAHalfSeconds) {
  // Becoming enabled starts a spin, so three rounds would leave three overlapping cycles if an
  // earlier one were not replaced.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NO_FATAL_FAILURE(setAdReady(false));
    ASSERT_NO_FATAL_FAILURE(setAdReady(true));
    world.harness.frames(1);
  }
  int spinsStarted = 0;
  // The spin already under way is recorded as seen, so only later starts are counted.
  bool wasSpinning = icon().isSpinning();
  const double until = engine::Time::time() + 60;
  while (engine::Time::time() < until) {
    world.harness.frames(1);
    // Counts the change from resting to turning, so a spin that lasts many frames adds one.
    if (icon().isSpinning() && !wasSpinning) ++spinsStarted;
    wasSpinning = icon().isSpinning();
  }
  // 2.5 s of turning, 25 s of rest: new spins at 27.5 s and 55 s.
  EXPECT_EQ(spinsStarted, 2);
}

TEST_F(PrizeWheelIconTest, TheServersNewWaitShowsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(setAdReady(true));
  ASSERT_TRUE(icon().enabled);
  // No frame runs between this call and the checks, so the new wait has to show within the call
  // itself. 600 seconds reads "10:00".
  icon().refreshStatus(true, 600);
  EXPECT_TRUE(countdownShown());
  EXPECT_EQ(icon().timeText->text, "10:00");
  EXPECT_FALSE(icon().enabled);
  EXPECT_TRUE(grey());
  EXPECT_FALSE(badgeShown());
}

TEST_F(PrizeWheelIconTest, HiddenByTheServerTheIconSlidesOutButStillWorksOutWhetherItCouldBePressed) {
  icon().refreshStatus(true);
  EXPECT_TRUE(icon().slidingUI->visible);
  // Forced off by hand, so finding it on again shows that the hiding call worked the state out
  // anew.
  icon().enabled = false;
  icon().refreshStatus(false);
  EXPECT_FALSE(icon().slidingUI->visible);
  EXPECT_TRUE(icon().enabled);
}

TEST_F(PrizeWheelIconTest, TheRepliesIconStatusReachesTheIconUnderItsTitleOnly) {
  ASSERT_NO_FATAL_FAILURE(setAdReady(true));
  world.hub().refreshIconStatus();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("refreshIconStatus"); }));
  // The second entry has another title with its own visibility and time. Had it reached this icon,
  // the icon would be hidden with 5 seconds left instead of visible with "02:00".
  backend.answer("refreshIconStatus",
                 R"({"iconStatus":[{"title":"prizewheel","visible":true,"time":120},)"
                 R"({"title":"piggybank","visible":false,"time":5}]})");
  ASSERT_TRUE(world.runUntil([&] { return countdownShown(); }));
  EXPECT_TRUE(icon().visible);
  EXPECT_EQ(icon().timeText->text, "02:00");

  world.hub().refreshIconStatus();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("refreshIconStatus"); }));
  // Hides the icon but names no time, so the wait of 120 seconds from the first reply must go on.
  backend.answer("refreshIconStatus", R"({"iconStatus":[{"title":"prizewheel","visible":false}]})");
  ASSERT_TRUE(world.runUntil([&] { return !icon().visible; }));
  EXPECT_FALSE(icon().slidingUI->visible);
  EXPECT_TRUE(countdownShown()) << "a status without a time leaves the wait alone";
}

}  // namespace
