/*
 * Checks how the ads manager starts the SDK, staggers the first loads, picks a unit to show and
 * values what is ready. Tests script the answers per unit ID before starting the ads, then step
 * game time and query the manager. The last test follows the same values into the body of a
 * backend request, where they travel as text. Loads are timed from the SDK's initialised event,
 * not from the call to InitializeAds().
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdsFixture.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/KeyValueStore.h"

namespace ads_test {
namespace {

constexpr double frame = testing_support::Harness::frameTime;

class AdsManagerTest : public AdsFixture {
 protected:
  void SetUp() override { loadAdsScene(); }

  // The error stays scripted for later loads too, so these units never become ready during the
  // test. Call it before the ads start.
  void failLoads(const std::vector<std::string>& ids) {
    for (const auto& id : ids) sdk->script(id).loadError = services::AdError{204, "No Fill"};
  }
};

// Tries fall at about 0, 30 and 60 s. The clock stops at 29 s (one try), at 31 s (two) and, with
// the network back, at 61 s (three), so only the third reaches the SDK.
TEST_F(AdsManagerTest, OfflineItAsksNothingReadsNoTotalsAndTriesAgainEveryThirtySecondsUntilOnline) {
  store().setFloat("atv", 1.5f);
  network->setReachable(false);
  manager->InitializeAds();
  harness.advance(29);
  EXPECT_EQ(sdk->initializeCalls, 0);
  // The stored 1.5 is there already, but the total stays 0 until a try finds the network.
  EXPECT_EQ(manager->adsTotalValue, 0);
  EXPECT_FALSE(manager->HasInterstitialCached());
  EXPECT_EQ(manager->bestRewardedValue(), 0);

  harness.advance(2);
  EXPECT_EQ(sdk->initializeCalls, 0) << "still offline at the second try";
  network->setReachable(true);
  harness.advance(30);
  EXPECT_EQ(sdk->initializeCalls, 1);
  EXPECT_EQ(manager->adsTotalValue, 1.5f);
  EXPECT_EQ(sdk->userId, hub->playerPlayFabId);
  // Ninety seconds would hold three more tries if the repetition had not ended with the successful
  // one.
  harness.advance(90);
  EXPECT_EQ(sdk->initializeCalls, 1) << "initialised exactly once";
}

TEST_F(AdsManagerTest, FirstLoadsComeOneFourAndSevenSecondsAfterTheSdkIsReady) {
  startAds();
  harness.advance(8);
  // Units are spaced 3 s apart within their own list: unit n loads after 1 + 3 * (n - 1) seconds.
  // Rewarded units start again at 1 s and don't queue behind the interstitials.
  const std::vector<std::pair<std::string, double>> expected = {
      {"i1", 1}, {"i2", 4}, {"i3", 7}, {"r1", 1}, {"r2", 4}};
  for (const auto& [id, delay] : expected) {
    const std::vector<double> loads = sdk->loadTimes(id);
    ASSERT_EQ(loads.size(), 1u) << id;
    EXPECT_NEAR(loads[0] - initialisedAt, delay, frame * 1.5) << id;
  }
}

TEST_F(AdsManagerTest, ShowingTriesTheUnitsInOrderAndReturnsTheFirstThatShows) {
  failLoads({"i1", "i2", "r1"});
  startAndLoad();
  EXPECT_EQ(manager->ShowInterstitialAd().get(), interstitials[2]);
  EXPECT_EQ(manager->ShowRewardedAd().get(), rewarded[1]);
  EXPECT_TRUE(interstitials[2]->showingAd);
  EXPECT_FALSE(interstitials[0]->showingAd);
  EXPECT_FALSE(rewarded[0]->showingAd);
}

TEST_F(AdsManagerTest, WithNothingReadyOrNoUnitsNothingShows) {
  failLoads({"i1", "i2", "i3", "r1", "r2"});
  startAndLoad();
  // Set by hand, since a show that starts clears this flag; it must survive one that doesn't.
  rewarded[0]->rewardGranted = true;
  EXPECT_FALSE(manager->ShowInterstitialAd());
  EXPECT_FALSE(manager->ShowRewardedAd());
  EXPECT_FALSE(rewarded[0]->showingAd);
  EXPECT_TRUE(rewarded[0]->rewardGranted) << "a show that did not start leaves the flags alone";
  EXPECT_TRUE(sdk->shows.empty());

  manager->interstitialAdUnits.clear();
  EXPECT_FALSE(manager->ShowInterstitialAd());
  EXPECT_FALSE(manager->HasInterstitialCached());
}

struct BestValueCase {
  std::string name;
  // Revenue per interstitial unit; none: the unit's load fails.
  std::vector<std::optional<double>> revenues;
  // A float like the manager's result; 0 when no unit is ready.
  float best;
};

class BestValueTest : public AdsManagerTest, public ::testing::WithParamInterface<BestValueCase> {};

TEST_P(BestValueTest, IsTheLargestValueAmongReadyUnitsAndNeverNegative) {
  const auto& revenues = GetParam().revenues;
  for (std::size_t i = 0; i < revenues.size(); ++i) {
    const std::string id = "i" + std::to_string(i + 1);
    // A missing revenue means a failed load. It differs from a revenue of 0, which would be a
    // ready ad worth nothing.
    if (revenues[i]) {
      sdk->script(id).revenue = *revenues[i];
    } else {
      sdk->script(id).loadError = services::AdError{204, "No Fill"};
    }
  }
  startAndLoad();
  EXPECT_EQ(manager->bestInterstitialValue(), GetParam().best);
}

// In the second case the middle unit wins, so neither taking the first nor the last ready unit
// would pass. In the last one -0.5 is the largest ready value, yet the result stays at the floor
// of 0.
INSTANTIATE_TEST_SUITE_P(
    Units, BestValueTest,
    ::testing::Values(BestValueCase{"OneReadyAmongEmptyOnes", {0.0004, std::nullopt, std::nullopt}, 0.0004f},
                      BestValueCase{"TheLargestOfThree", {0.001, 0.003, 0.002}, 0.003f},
                      BestValueCase{"NoneReady", {std::nullopt, std::nullopt, std::nullopt}, 0},
                      BestValueCase{"NegativeValuesCountAsNothing", {-0.5, -1, std::nullopt}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdsManagerTest, BeforeTheSdkIsReadyNothingIsCachedOrWorthAnything) {
  sdk->answerInitialize = false;
  manager->InitializeAds();
  // Ten seconds would cover the first loads at 1, 4 and 7 s, so the empty load list shows that the
  // schedule waits for the SDK's answer.
  harness.advance(10);
  EXPECT_FALSE(manager->HasInterstitialCached());
  EXPECT_FALSE(manager->HasRewardedCached());
  EXPECT_EQ(manager->bestInterstitialValue(), 0);
  EXPECT_EQ(manager->bestRewardedValue(), 0);
  EXPECT_TRUE(sdk->loads.empty());
}

TEST_F(AdsManagerTest, TheEnvelopeCarriesWhatIsReadyAndWhatItIsWorth) {
  sdk->script("i1").revenue = 0.0025;
  sdk->script("r1").loadError = services::AdError{204, "No Fill"};
  sdk->script("r2").loadError = services::AdError{204, "No Fill"};
  startAndLoad();
  backend.script({services::BackendClient::executePath, "probe"}, Backend::functionResult("probe", "{}"));
  hub->executeCloudScript("probe");
  ASSERT_TRUE(runUntilRequests(1));
  const std::string body = backend.requests().back().bodyText;
  // The body is compared as text, which also fixes the number format. A float 0.0025 simply
  // widened to a double would print with a long tail of digits, and a zero must appear as 0.0.
  for (const char* value : {R"("icached":true,)", R"("rcached":false,)", R"("ival":0.0025,)", R"("rval":0.0})"}) {
    EXPECT_NE(body.find(value), std::string::npos) << value << " in " << body;
  }
}

}  // namespace
}  // namespace ads_test
