/*
 * Drives ad units against a scripted ad SDK and checks how they retry, reload, grant rewards and
 * book revenue. A test scripts the answer for a unit ID, starts the ads, steps game time through
 * the harness, and then reads the unit's flags, the SDK's load times, the stored totals, the
 * backend requests or the analytics events. Scripts have to be in place before the load or show
 * they should affect. Some tests skip the scripted flow and emit SDK events by hand, to check
 * which units react to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "AdsFixture.h"
#include "CapturedLog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/KeyValueStore.h"

namespace ads_test {
namespace {

using ShowEvent = testing_support::ScriptedAdMediation::ShowEvent;
constexpr double frame = testing_support::Harness::frameTime;

class AdUnitTest : public AdsFixture {
 protected:
  void SetUp() override { loadAdsScene(); }

  // Game times between the loads the unit asked for.
  std::vector<double> gapsBetweenLoads(const std::string& id) const {
    // Counting from 1 makes an empty or single-entry list give no gaps; n loads give n - 1 gaps.
    const std::vector<double> times = sdk->loadTimes(id);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
};

TEST_F(AdUnitTest, FailedLoadsBackOffUpToSixtyFourSecondsAndASuccessStartsOver) {
  sdk->script("i1").loadError = services::AdError{204, "No Fill"};
  const CapturedLog log;
  startAds();
  // The first load comes 1 s after the SDK is ready and the retries at 3, 7, 15, 31, 63, 127 and
  // 191 s. The extra half second lets the eighth load fail as well, since each delay may end a
  // little late on a frame boundary.
  harness.advance(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 0.5);
  EXPECT_TRUE(log.contains("APPLOVIN AD FAILED EVENT: "));
  EXPECT_FALSE(log.contains("ERROR APPLOVIN")) << "no fill is an everyday answer, not an error";
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  std::vector<double> gaps = gapsBetweenLoads("i1");
  ASSERT_EQ(gaps.size(), expected.size());
  for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], frame * 1.5) << "retry " << i + 1;
  // Eight failed loads leave seven gaps between them. The counter goes on rising after the wait
  // has stopped growing at 64 s.
  EXPECT_EQ(interstitials[0]->retryAttempt, 8);

  // Clearing the error affects only the next load, due 64 s after the one at 191 s, so the advance
  // below ends about half a second after it.
  sdk->script("i1").loadError.reset();
  harness.advance(64);
  EXPECT_TRUE(interstitials[0]->HasAdCached());
  EXPECT_EQ(interstitials[0]->retryAttempt, 0);
  watch(*interstitials[0]);
  sdk->script("i1").loadError = services::AdError{204, "No Fill"};
  // The unit reloads 60 s after the ad was hidden, that load fails, and the retry follows 2 s
  // later. Stopping at 62.5 s makes the last gap the retry's and not the minute's.
  harness.advance(60 + 2.5);
  gaps = gapsBetweenLoads("i1");
  EXPECT_NEAR(gaps.back(), 2, frame * 1.5) << "the first failure after a success waits 2 s again";
}

struct ReloadCase {
  std::string name;
  bool displayFailure;
  // Seconds from the ad leaving the screen to the next load request.
  double reloadAfter;
};

class ReloadTest : public AdUnitTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, TheNextAdIsAskedForWhenTheLastLeftTheScreen) {
  sdk->script("i1").displayFailure = GetParam().displayFailure;
  startAndLoad();
  // Exactly one load before the show means that the second entry further down can only be the
  // reload.
  ASSERT_EQ(sdk->loadTimes("i1").size(), 1u);
  watch(*interstitials[0]);
  // watch() returns as soon as showingAd has fallen, so this is the moment the reload delay is
  // measured from.
  const double leftAt = engine::Time::time();
  harness.advance(GetParam().reloadAfter + 1);
  const std::vector<double> loads = sdk->loadTimes("i1");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NEAR(loads[1] - leftAt, GetParam().reloadAfter, frame * 1.5);
}

INSTANTIATE_TEST_SUITE_P(Units, ReloadTest,
                         ::testing::Values(ReloadCase{"AMinuteAfterItWasHidden", false, 60},
                                           ReloadCase{"AtOnceAfterItFailedToDisplay", true, 0}),
                         [](const auto& info) { return info.param.name; });

struct RewardOrderCase {
  std::string name;
  // The SDK events of one show, in the order the scripted SDK sends them.
  std::vector<ShowEvent> order;
  bool granted;
};

class RewardOrderTest : public AdUnitTest, public ::testing::WithParamInterface<RewardOrderCase> {};

TEST_P(RewardOrderTest, TheRewardCountsOnlyWhenItCameBeforeTheAdWasHidden) {
  sdk->script("r1").showEvents = GetParam().order;
  startAndLoad();
  AdUnitRewarded& unit = *rewarded[0];
  // Set by hand so that the check after ShowAd() proves a reset; a flag that was false already
  // would prove nothing.
  unit.rewardGranted = true;
  ASSERT_TRUE(unit.ShowAd());
  EXPECT_FALSE(unit.rewardGranted) << "a new show clears the last reward";
  // The show is over once showingAd falls, and the reward is judged at that point. A reward that
  // follows Hidden must leave the flag false.
  ASSERT_TRUE(harness.runUntil([&] { return !unit.showingAd; }));
  EXPECT_EQ(unit.rewardGranted, GetParam().granted);
}

INSTANTIATE_TEST_SUITE_P(
    Units, RewardOrderTest,
    ::testing::Values(RewardOrderCase{"RewardThenHidden",
                                      {ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::RewardReceived,
                                       ShowEvent::Hidden},
                                      true},
                      RewardOrderCase{"HiddenThenReward",
                                      {ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::Hidden,
                                       ShowEvent::RewardReceived},
                                      false},
                      RewardOrderCase{"ClosedEarly", {ShowEvent::Displayed, ShowEvent::Hidden}, false}),
    [](const auto& info) { return info.param.name; });

// All events of the show arrive before ShowAd() returns. A unit that set showingAd or cleared
// rewardGranted after calling the SDK would overwrite what the events had just done, and would be
// left showing for good.
TEST_F(AdUnitTest, AnSdkThatAnswersInsideTheShowCallStillEndsTheShow) {
  sdk->answerShowInsideTheCall = true;
  startAndLoad();
  ASSERT_TRUE(rewarded[0]->ShowAd());
  EXPECT_FALSE(rewarded[0]->showingAd);
  EXPECT_TRUE(rewarded[0]->rewardGranted);
}

struct RevenueCase {
  std::string name;
  double revenue;
  float atvAfter;
  // The revenue as the backend receives it: millionths of a dollar in an int.
  int microDollars;
  double impressionValue;
};

class RevenueTest : public AdUnitTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, APaidAdReachesTheTotalTheBackendAndAnalytics) {
  const RevenueCase& c = GetParam();
  // The total starts at 1 so that a revenue of -1 visibly lowers it to 0. It has to be stored
  // before the ads start, because the manager reads it then.
  store().setFloat("atv", 1);
  sdk->script("i1").revenue = c.revenue;
  backend.script({services::BackendClient::executePath, "CLIENT_EVENT_AD_CLOSE", true},
                 Backend::functionResult("CLIENT_EVENT_AD_CLOSE", "{}"));
  startAndLoad();
  watch(*interstitials[0]);
  // The report reaches the backend some time after the show has ended, so the test steps on until
  // it is there.
  ASSERT_TRUE(runUntil([&] { return adCloseEvents().size() == 1; }));

  EXPECT_EQ(manager->adsTotalValue, c.atvAfter);
  EXPECT_EQ(store().getFloat("atv"), c.atvAfter);
  EXPECT_EQ(store().getFloat("ads"), 1);
  const engine::Json sent = adCloseEvents()[0];
  EXPECT_EQ(sent["eventName"], "AD_CLOSE");
  EXPECT_EQ(sent["eventData"],
            (engine::Json{{"mediator", "applovin"}, {"network", "ScriptedNetwork"}, {"value", c.microDollars},
                          {"precision", "exact"}, {"format", "INTER"}}));
  EXPECT_FALSE(sent["atv"].is_null()) << "the envelope carries the total as a number";

  ASSERT_EQ(analytics->names(), std::vector<std::string>{"ad_impression"});
  const auto& parameters = analytics->events[0].parameters;
  std::vector<std::string> names;
  for (const auto& parameter : parameters) names.push_back(parameter.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                             "currency"}));
  EXPECT_EQ(analytics->events[0].text("ad_platform"), "AppLovin");
  EXPECT_EQ(analytics->events[0].text("ad_source"), "ScriptedNetwork");
  EXPECT_EQ(analytics->events[0].text("ad_unit_name"), "i1");
  EXPECT_EQ(analytics->events[0].text("ad_format"), "INTER");
  // Index 4 is "value" in the name order checked above. std::get throws if the parameter holds
  // text instead of a double.
  EXPECT_EQ(std::get<double>(parameters[4].value), c.impressionValue);
  EXPECT_EQ(analytics->events[0].text("currency"), "USD");
}

// 0.0025 dollars are 2500 micro-dollars. 5000 dollars would be 5,000,000,000, more than an int
// holds, so the report stops at 2147483647 while the total still grows to 5001. 1e300 doesn't fit
// a float, so it counts as nothing, as NaN does.
INSTANTIATE_TEST_SUITE_P(
    Units, RevenueTest,
    ::testing::Values(RevenueCase{"QuarterCent", 0.0025, 1 + 0.0025f, 2500, 0.0025},
                      RevenueCase{"NegativeLowersTheTotalAndReportsNothing", -1, 0, 0, 0},
                      RevenueCase{"NotANumberCountsAsNothing", std::nan(""), 1, 0, 0},
                      RevenueCase{"BeyondAFloatCountsAsNothing", 1e300, 1, 0, 0},
                      RevenueCase{"AboveTheMicroDollarRangeIsClamped", 5000, 5001, 2147483647, 5000}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdUnitTest, AnEventForAnotherUnitsIdChangesNothing) {
  startAndLoad();
  AdUnitRewarded& unit = *rewarded[0];
  const float value = unit._cachedAdValue;
  const services::AdInfo other = sdk->adFor(services::AdKind::Rewarded, "r2");
  auto& events = sdk->rewardedEvents;
  // Set without a real show, so that reacting to r2's hidden or displayFailed event would clear
  // it.
  unit.showingAd = true;
  services::AdInfo rich = other;
  // A changed revenue makes it visible if r1 took over the value of r2's ad.
  rich.revenue = 9;
  events.loaded.emit("r2", rich);
  events.loadFailed.emit("r2", services::AdError{204, "No Fill"});
  events.hidden.emit("r2", other);
  events.displayFailed.emit("r2", services::AdError{-23, "no"}, other);
  events.rewardReceived.emit("r2", services::AdReward{"coins", 1}, other);
  // r2 is a live unit and would rightly count its own revenue, so this event needs an ID that
  // belongs to no unit.
  events.revenuePaid.emit("unknown", other);
  EXPECT_TRUE(unit.showingAd);
  EXPECT_FALSE(unit.rewardGranted);
  EXPECT_EQ(unit._cachedAdValue, value);
  EXPECT_EQ(unit.retryAttempt, 0);
  // A pending LoadAd would mean that r1 had taken r2's failure or hide for its own and planned a
  // reload.
  EXPECT_FALSE(unit.isInvoking("LoadAd"));
  EXPECT_EQ(manager->adsCount, 0);
}

TEST_F(AdUnitTest, ADestroyedUnitHearsNothingEvenInTheFrameItWasDestroyed) {
  startAndLoad();
  const services::AdInfo ad = sdk->adFor(services::AdKind::Interstitial, "i1");
  // No frame passes between this and the event, so the unit has to stop listening at once and not
  // at the end of the frame.
  engine::GameObject::destroy(&interstitials[0]->gameObject());
  sdk->interstitialEvents.revenuePaid.emit("i1", ad);
  EXPECT_EQ(manager->adsCount, 0);
  EXPECT_TRUE(adCloseEvents().empty());
}

TEST_F(AdUnitTest, AfterASceneReloadTheCountStartsAgainTheTotalGoesOnAndOldUnitsHearNothing) {
  sdk->script("i1").revenue = 0.5;
  startAndLoad();
  watch(*interstitials[0]);
  ASSERT_EQ(manager->adsCount, 1);

  harness.engine().sceneManager().unloadSceneAsync(testing_support::Harness::testSceneIndex);
  // The old scene gets two frames to go away before units with the same IDs are created.
  harness.frames(2);
  loadAdsScene();
  startAndLoad();
  EXPECT_EQ(manager->adsTotalValue, 0.5f);
  watch(*interstitials[0]);
  // An old unit still listening for "i1" would count this ad a second time, giving a count of 2
  // and a stored total of 1.5. The total goes from 0.5 to 1.0, both exact in a float, so plain
  // equality works.
  EXPECT_EQ(manager->adsCount, 1);
  EXPECT_EQ(store().getFloat("ads"), 1);
  EXPECT_EQ(store().getFloat("atv"), 1.0f);
}

}  // namespace
}  // namespace ads_test
