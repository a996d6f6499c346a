/*
 * Plays the simulated ad SDK's ad screen inside the running game and checks what the player sees
 * against what the ad units record. The fixture deals a two-tile board and waits until a rewarded
 * ad is cached; the tests then show ads through AdsManager or a unit, step game time, tap the
 * screen's buttons and read the unit's flags. The screen reports back through the SDK, so a unit's
 * showingAd falls some frames after a tap and is waited for. The last test needs no game: it hands
 * an ad straight to a presenter that closes it by itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "BoardDescription.h"
#include "Engine/Core/GameObject.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "Services/AdMediation.h"
#include "Services/SimulatedAdMediation.h"
#include "Services/SimulatedAdPresenter.h"
#include "Services/SimulatedAdScreen.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitRewarded.h"
#include "Source/AdsManager.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

constexpr double rewardedSeconds = 10;
constexpr double rewardedClosableAfter = 3;
constexpr double interstitialClosableAfter = 5;
constexpr double expirySeconds = 120;

// The game in play with the simulated ad SDK, whose ads always fill and show on the real
// renderer under the dummy video driver, at the window's size.
class AdScreenTest : public ::testing::Test {
 protected:
  // The SDK has to be provided here, before SetUp starts the game, since AdsManager loads its ads
  // from whichever mediation the engine holds.
  AdScreenTest() : world(backend.transport(), {.assets = true}) {
    services::SimulatedAdMediation::Options options;
    options.fillRate = 1;
    options.rewardedSeconds = rewardedSeconds;
    options.rewardedClosableAfterSeconds = rewardedClosableAfter;
    options.interstitialClosableAfterSeconds = interstitialClosableAfter;
    options.displayFailureRate = 0;
    options.expirySeconds = expirySeconds;
    // False leaves the ad on screen until a button is tapped; the headless test at the end passes
    // true.
    sdk = std::make_shared<services::SimulatedAdMediation>(options,
                                                           std::make_shared<services::SimulatedAdPresenter>(false));
    world.harness.engine().provide<services::AdMediation>(sdk);
  }

  void SetUp() override {
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText())));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
    // A board in play does not mean that an ad has loaded, and showRewarded throws when none is
    // ready.
    ASSERT_TRUE(world.runUntil([] { return AdsManager::instance->HasRewardedCached(); }));
  }

  // Null when no ad is up, which the tests use as proof that it has gone. It searches the scene on
  // each call, so no pointer to a closed screen is kept.
  services::SimulatedAdScreen* screen() const { return world.scene().findComponent<services::SimulatedAdScreen>(); }

  // Throws instead of asserting, because GoogleTest's fatal assertions work only in functions that
  // return void.
  AdUnitRewarded& showRewarded() {
    const engine::Ref<AdUnit> unit = AdsManager::instance->ShowRewardedAd();
    if (!unit) throw std::runtime_error("no rewarded ad showed");
    return static_cast<AdUnitRewarded&>(*unit);
  }

  // The order of these members matters: world takes its transport from backend and window is built
  // on world, so each must come after what it uses and be destroyed before it.
  HeldBackend backend;
  std::shared_ptr<services::SimulatedAdMediation> sdk;
  GameWorld world;
  game_world::RenderedWindow window{world};
};

TEST_F(AdScreenTest, ARewardedAdCoversTheWindowCountsDownAndClosesWithItsRewardOnceWatched) {
  AdUnitRewarded& rewarded = showRewarded();
  ASSERT_NE(screen(), nullptr) << "the ad is on screen";
  world.harness.advance(1);
  window.render("ad-screen.png");
  const engine::Color middle = window.renderer.pixel(window.width / 2, window.height / 2);
  EXPECT_GT(middle.r, 0.9f) << "the ad's card covers the board";
  const engine::Color corner = window.renderer.pixel(4, 4);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.5f) << "its dark backdrop covers the rest";
  EXPECT_FALSE(screen()->closeButton->activeSelf());
  EXPECT_TRUE(rewarded.showingAd);

  // One second has already run, so this ends at 11 seconds, past the 10 that earn the reward.
  world.harness.advance(rewardedSeconds);
  EXPECT_EQ(screen()->countdownText->text, "Reward granted");
  world.tap(*screen()->closeButton);
  ASSERT_TRUE(world.runUntil([&] { return !rewarded.showingAd; }, 1));
  EXPECT_TRUE(rewarded.rewardGranted);
  EXPECT_EQ(screen(), nullptr) << "a watched ad closes without asking";
  EXPECT_EQ(AdsManager::instance->adsCount, 1);
}

TEST_F(AdScreenTest, ARewardedAdClosedBeforeItsRewardAsksFirstStandsStillAndThenClosesWithoutIt) {
  AdUnitRewarded& rewarded = showRewarded();
  // Stops at 2.9 seconds and then at 3.1, either side of the 3-second limit, so that frame
  // rounding cannot blur the check.
  world.harness.advance(rewardedClosableAfter - 0.1);
  EXPECT_FALSE(screen()->closeButton->activeSelf());
  world.harness.advance(0.2);
  ASSERT_TRUE(screen()->closeButton->activeSelf()) << "a few seconds in, the ad may be closed";
  world.tap(*screen()->closeButton);
  ASSERT_TRUE(screen()->asking());
  const std::string countdown = screen()->countdownText->text;
  // Twenty seconds is twice the ad's whole length: a countdown still running behind the question
  // would have ended and granted the reward.
  world.harness.advance(2 * rewardedSeconds);
  ASSERT_NE(screen(), nullptr);
  EXPECT_TRUE(screen()->asking());
  EXPECT_EQ(screen()->countdownText->text, countdown) << "the ad stands still while it asks";
  EXPECT_FALSE(rewarded.rewardGranted);
  window.render("ad-early-close.png");
  const engine::Color card = window.at(150, 960);
  EXPECT_GT(card.r + card.g + card.b, 2.4f) << "the question's pale card lies over the ad";

  world.tap(*screen()->keepWatchingButton);
  EXPECT_FALSE(screen()->asking());
  // About 6.9 seconds were left when the question came up and 5.9 are left after this, so a
  // countdown in whole seconds must read differently.
  world.harness.advance(1);
  EXPECT_NE(screen()->countdownText->text, countdown) << "the countdown goes on";
  world.tap(*screen()->closeButton);
  ASSERT_TRUE(screen()->asking());
  world.tap(*screen()->closeUnwatchedButton);
  ASSERT_TRUE(world.runUntil([&] { return !rewarded.showingAd; }, 1));
  EXPECT_FALSE(rewarded.rewardGranted);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(AdsManager::instance->adsCount, 1) << "the impression is paid all the same";
}

TEST_F(AdScreenTest, AnInterstitialMayBeClosedAfterFiveSecondsWithoutBeingAsked) {
  const engine::Ref<AdUnit> unit = AdsManager::instance->ShowInterstitialAd();
  ASSERT_TRUE(unit);
  // At 4.9 seconds a tenth of a second is left, and the text still says 1: the countdown rounds
  // up.
  world.harness.advance(interstitialClosableAfter - 0.1);
  EXPECT_FALSE(screen()->closeButton->activeSelf());
  EXPECT_EQ(screen()->countdownText->text, "Close in 1");
  world.harness.advance(0.2);
  ASSERT_TRUE(screen()->closeButton->activeSelf());
  world.tap(*screen()->closeButton);
  ASSERT_TRUE(world.runUntil([&] { return !unit->showingAd; }, 1));
  EXPECT_EQ(screen(), nullptr);
}

TEST_F(AdScreenTest, AShowThatFailsAndAnAdThatExpiresAreBothLoadedAgainByTheGame) {
  const engine::Ref<AdUnit> unit = AdsManager::instance->rewardedAdUnits.front();
  ASSERT_TRUE(world.runUntil([&] { return unit->HasAdCached(); }, 5));
  // Changes the SDK already in use. The rate stays at 1 for the rest of the test but touches only
  // shows, so the loads below still succeed.
  sdk->options().displayFailureRate = 1;
  // ShowAd returns true even though the display then fails; the unit learns of the failure later,
  // when showingAd falls back.
  ASSERT_TRUE(unit->ShowAd());
  EXPECT_EQ(screen(), nullptr) << "nothing reaches the screen";
  ASSERT_TRUE(world.runUntil([&] { return !unit->showingAd; }, 1));
  EXPECT_FALSE(static_cast<AdUnitRewarded&>(*unit).rewardGranted);
  EXPECT_EQ(AdsManager::instance->adsCount, 0);
  ASSERT_TRUE(world.runUntil([&] { return unit->HasAdCached(); }, 2)) << "a failed show loads again at once";

  // The ad was loaded moments ago and lasts 120 seconds, so 121 are enough. This wait has to see
  // the gap between expiry and reload before the next one looks for the new ad.
  ASSERT_TRUE(world.runUntil([&] { return !unit->HasAdCached(); }, expirySeconds + 1)) << "the loaded ad never expired";
  ASSERT_TRUE(world.runUntil([&] { return unit->HasAdCached(); }, 5)) << "an expired ad is loaded again";
}

TEST_F(AdScreenTest, AnAdWhoseSceneGoesIsHiddenAllTheSame) {
  const engine::Ref<AdUnit> unit = AdsManager::instance->ShowInterstitialAd();
  ASSERT_TRUE(unit);
  world.harness.frames(2);
  // No button is tapped, so the end of the screen object is all that can tell the unit its ad is
  // over. Without that report showingAd would stay true.
  engine::GameObject::destroy(&screen()->gameObject());
  ASSERT_TRUE(world.runUntil([&] { return !unit->showingAd; }, 1));
}

TEST(HeadlessAdScreenTest, AnAdNobodyWatchesClosesByItselfWithItsRewardWhenItsCountdownEnds) {
  testing_support::Harness harness;
  harness.loadScene([](engine::Scene&) {});
  bool watched = false;
  bool closed = false;
  services::AdInfo ad;
  ad.adUnitIdentifier = "r1";
  // The presenter is a temporary, gone at the end of this statement, so the ad must run on without
  // it. The callbacks hold references to the locals above, which outlive the steps below.
  services::SimulatedAdPresenter(true).present(
      ad, services::AdKind::Rewarded, {.watchSeconds = rewardedSeconds, .closableAfterSeconds = rewardedClosableAfter},
      {.watched = [&] { watched = true; }, .clicked = {}, .closed = [&] { closed = true; }});
  // At 9.5 seconds the ad has been closable for 6.5, yet it must stay; the next step reaches 10.5,
  // past its end.
  harness.advance(rewardedSeconds - 0.5);
  EXPECT_FALSE(closed) << "nobody closes it early";
  harness.advance(1);
  EXPECT_TRUE(watched);
  EXPECT_TRUE(closed);
}

}  // namespace
