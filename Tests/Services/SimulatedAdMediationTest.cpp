/*
 * Drives the simulated ad SDK through initialising, loading, showing, failing and expiring, and
 * checks what it writes to the log. Time follows the harness and not the wall clock, so waits of
 * seconds are crossed at once. Events append their name, and for ad units the unit id, to one
 * shared list, which makes their order as testable as their presence. A test calls initialise when
 * it needs ads to load, and that also empties the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Services/SimulatedAdMediation.h"
#include "Engine/Core/Log.h"
#include "Services/BuildSettings.h"
#include "Services/LocalHaptics.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using services::AdKind;
using services::SimulatedAdMediation;

// The simulated SDK on the manual clock, with every event it raises written down in order.
class SimulatedAdMediationTest : public ::testing::Test {
 protected:
  explicit SimulatedAdMediationTest(std::shared_ptr<services::AdPresenter> presenter = nullptr)
      : sdk(options(), std::move(presenter)) {
    listen(sdk.initialized, "initialized");
    auto& events = sdk.rewardedEvents;
    listenToUnit(events.loaded, "loaded");
    listenToUnit(events.loadFailed, "loadFailed");
    listenToUnit(events.displayed, "displayed");
    listenToUnit(events.revenuePaid, "revenuePaid");
    listenToUnit(events.rewardReceived, "rewardReceived");
    listenToUnit(events.hidden, "hidden");
    listenToUnit(events.displayFailed, "displayFailed");
  }

  // Static, since the constructor calls it while the members are still being built. A fill rate of
  // 1 and a display failure rate of 0 take chance out; tests that want failures change
  // sdk.options() afterwards.
  static SimulatedAdMediation::Options options() {
    SimulatedAdMediation::Options options;
    options.loadLatencySeconds = 2;
    options.rewardedSeconds = 5;
    options.interstitialClosableAfterSeconds = 4;
    options.fillRate = 1;
    options.displayFailureRate = 0;
    return options;
  }

  // Clears heard so that a test's expected list starts after the initialized event. A failed
  // ASSERT ends only this helper, and the calling test goes on.
  void initialise() {
    sdk.initialize();
    ASSERT_TRUE(harness.runUntil([&] { return sdk.isInitialized(); }));
    heard.clear();
  }

  template <class... Args>
  void listen(engine::Event<Args...>& event, std::string name) {
    subscriptions.push_back(event.subscribe([this, name](Args...) { heard.push_back(name); }));
  }
  // Records the first argument, the unit id, and ignores the rest: a loaded event for r1 becomes
  // "loaded r1".
  template <class First, class... Rest>
  void listenToUnit(engine::Event<First, Rest...>& event, std::string name) {
    subscriptions.push_back(
        event.subscribe([this, name](const std::string& id, Rest...) { heard.push_back(name + " " + id); }));
  }

  testing_support::Harness harness;
  SimulatedAdMediation sdk;
  std::vector<std::string> heard;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(SimulatedAdMediationTest, EveryInitialiseIsAnsweredOnALaterFrame) {
  sdk.initialize();
  sdk.initialize();
  EXPECT_TRUE(heard.empty());
  harness.advance(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "initialized"}));
}

TEST_F(SimulatedAdMediationTest, ALoadFillsAfterItsLatencyAndAShowUsesTheAdUp) {
  initialise();
  sdk.load(AdKind::Rewarded, "r1");
  // The latency is 2 s: at 1.9 s the ad is still loading, at 2.1 s it is there.
  harness.advance(1.9);
  EXPECT_FALSE(sdk.isReady(AdKind::Rewarded, "r1"));
  harness.advance(0.2);
  EXPECT_TRUE(sdk.isReady(AdKind::Rewarded, "r1"));
  EXPECT_FALSE(sdk.isReady(AdKind::Interstitial, "r1")) << "each kind loads on its own";

  // The ad is spent as soon as show is called, while its events wait for later frames. The 5.5 s
  // that follow outlast the 5 s rewarded ad, so hidden is reached.
  sdk.show(AdKind::Rewarded, "r1");
  EXPECT_FALSE(sdk.isReady(AdKind::Rewarded, "r1"));
  EXPECT_EQ(heard, std::vector<std::string>{"loaded r1"}) << "nothing inside the show call";
  harness.advance(5.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded r1", "displayed r1", "revenuePaid r1", "rewardReceived r1",
                                             "hidden r1"}));
}

TEST_F(SimulatedAdMediationTest, ShowingAnAdThatIsNotReadyFailsToDisplay) {
  initialise();
  sdk.show(AdKind::Rewarded, "r1");
  harness.frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"displayFailed r1"});
}

TEST_F(SimulatedAdMediationTest, WithoutFillOrBeforeInitialisingALoadFails) {
  // Whatever this load raises before initialise is cleared there; the final list shows that it
  // raises nothing afterwards.
  sdk.load(AdKind::Rewarded, "early");
  harness.frames(1);
  initialise();
  sdk.options().fillRate = 0;
  sdk.load(AdKind::Rewarded, "r1");
  harness.advance(2.5);
  EXPECT_EQ(heard, std::vector<std::string>{"loadFailed r1"});
}

TEST_F(SimulatedAdMediationTest, TheExpectedRevenueSetAtLoadIsWhatTheShowPays) {
  initialise();
  std::vector<double> revenues;
  subscriptions.push_back(sdk.rewardedEvents.loaded.subscribe(
      [&](const std::string&, const services::AdInfo& ad) { revenues.push_back(ad.revenue); }));
  subscriptions.push_back(sdk.rewardedEvents.revenuePaid.subscribe(
      [&](const std::string&, const services::AdInfo& ad) { revenues.push_back(ad.revenue); }));
  sdk.load(AdKind::Rewarded, "r1");
  harness.advance(2.5);
  sdk.show(AdKind::Rewarded, "r1");
  harness.frames(2);
  ASSERT_EQ(revenues.size(), 2u);
  EXPECT_EQ(revenues[0], revenues[1]);
  EXPECT_GE(revenues[0], options().lowestRevenue);
  EXPECT_LE(revenues[0], options().highestRevenue);
}

// Holds bounds and not an exact count: over 40 shows a rate of 0.25 gives 10 failures on average,
// and 4 to 18 are accepted. Rates 0 and 1 leave no room, hence exactly 0 and exactly 40.
struct FailureShare {
  std::string name;
  double rate;
  int fewestFailed;
  int mostFailed;
};

class SimulatedAdDisplayFailureTest : public SimulatedAdMediationTest,
                                      public ::testing::WithParamInterface<FailureShare> {};

TEST_P(SimulatedAdDisplayFailureTest, TheSetShareOfShowsFailsToDisplayAndUsesItsAdUp) {
  initialise();
  sdk.options().displayFailureRate = GetParam().rate;
  constexpr int shows = 40;
  int failed = 0;
  for (int i = 0; i < shows; ++i) {
    sdk.load(AdKind::Rewarded, "r1");
    harness.advance(2.5);
    heard.clear();
    sdk.show(AdKind::Rewarded, "r1");
    EXPECT_FALSE(sdk.isReady(AdKind::Rewarded, "r1"));
    harness.advance(5.5);
    // The list must match whole: a show that fails to display raises no revenue, reward or hidden
    // event.
    if (heard == std::vector<std::string>{"displayFailed r1"}) {
      failed += 1;
    } else {
      EXPECT_EQ(heard.back(), "hidden r1");
    }
  }
  EXPECT_GE(failed, GetParam().fewestFailed);
  EXPECT_LE(failed, GetParam().mostFailed);
}

INSTANTIATE_TEST_SUITE_P(Shares, SimulatedAdDisplayFailureTest,
                         ::testing::Values(FailureShare{"None", 0, 0, 0}, FailureShare{"AQuarter", 0.25, 4, 18},
                                           FailureShare{"All", 1, 40, 40}),
                         [](const ::testing::TestParamInfo<FailureShare>& info) { return info.param.name; });

TEST_F(SimulatedAdMediationTest, ALoadedAdExpiresAfterItsTimeAsAFailedLoadUnlessItWasShown) {
  initialise();
  sdk.options().expirySeconds = 60;
  sdk.load(AdKind::Rewarded, "r1");
  harness.advance(2.5);
  // Expiry counts from the moment the ad is loaded, at 2 s, so it falls at 62 s: the ad is ready
  // at 61.5 s and gone at 62.5 s.
  harness.advance(59);
  EXPECT_TRUE(sdk.isReady(AdKind::Rewarded, "r1"));
  harness.advance(1);
  EXPECT_FALSE(sdk.isReady(AdKind::Rewarded, "r1"));
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded r1", "loadFailed r1"}));

  // Counted from this load, the first ad is ready at 2 s, is shown at 2.5 s and would expire at 62
  // s. The next is requested at 12.5 s, is ready at 14.5 s and expires at 74.5 s. It is still
  // ready at 72.5 s, so the earlier expiry did not take it, and it is gone at 77.5 s.
  sdk.load(AdKind::Rewarded, "r1");
  harness.advance(2.5);
  sdk.show(AdKind::Rewarded, "r1");
  harness.advance(10);
  sdk.load(AdKind::Rewarded, "r1");
  harness.advance(50);
  heard.clear();
  harness.advance(10);
  EXPECT_TRUE(heard.empty()) << "the shown ad's expiry does not take the next one";
  EXPECT_TRUE(sdk.isReady(AdKind::Rewarded, "r1"));
  harness.advance(5);
  EXPECT_EQ(heard, std::vector<std::string>{"loadFailed r1"}) << "the next ad keeps its own time";
}

// What the SDK writes to the debug log while `act` runs.
std::string logOf(const std::function<void()>& act) {
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "debug.log";
  engine::Log::openFile(file);
  act();
  // Closed before the file is read, so that buffered lines are in it. The folder lives until the
  // function returns, after the text is copied.
  engine::Log::closeFile();
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// A tap's buzz and an ad unit's banner are chatter: only the debug level writes them.
TEST_F(SimulatedAdMediationTest, PerTapAndPerUnitLinesAreDebugLines) {
  services::LocalHaptics haptics;
  const auto chatter = [&] {
    haptics.impact(services::Haptics::Impact::Light);
    sdk.createBanner("banner-unit-7", services::AdMediation::BannerPosition::BottomCenter);
  };
  const std::string quiet = logOf(chatter);
  EXPECT_EQ(quiet.find("haptics: light impact"), std::string::npos) << quiet;
  EXPECT_EQ(quiet.find("banner-unit-7"), std::string::npos) << quiet;
  // A process-wide switch, so it is turned off again right after the capture; left on, it would
  // change what later tests log.
  engine::Log::setDebugEnabled(true);
  const std::string verbose = logOf(chatter);
  engine::Log::setDebugEnabled(false);
  EXPECT_NE(verbose.find("DEBUG haptics: light impact"), std::string::npos) << verbose;
  EXPECT_NE(verbose.find("DEBUG ad SDK: banner banner-unit-7"), std::string::npos) << verbose;
}

TEST_F(SimulatedAdMediationTest, TheSdkKeyNeverReachesTheLogAndAMissingKeyIsNamed) {
  const std::string key(86, 'k');
  const std::string withKey = logOf([&] {
    sdk.setSdkKey(key);
    sdk.initialize();
  });
  // Searching for the first 8 of the 86 characters catches a shortened key as well as a whole one;
  // the log may give only the length.
  EXPECT_EQ(withKey.find(key.substr(0, 8)), std::string::npos) << withKey;
  EXPECT_NE(withKey.find("86 chars"), std::string::npos) << withKey;

  const std::string withoutKey = logOf([&] {
    sdk.setSdkKey("");
    sdk.initialize();
  });
  EXPECT_NE(withoutKey.find(services::BuildSettings::adSdkKeyVariable), std::string::npos) << withoutKey;
  EXPECT_EQ(withoutKey.find("ERROR"), std::string::npos) << "a development run without a key is no fault";
  harness.advance(1);
  EXPECT_TRUE(sdk.isInitialized()) << "the simulation runs without a key";
}

}  // namespace
