/*
 * Follows a simulated ad from being shown to being closed, through the game's ad units and
 * manager, the ad screen in the scene and the rendered pixels. The fixture provides the simulated
 * SDK before SetUp starts the game, then waits until a board is in play and a rewarded ad is
 * loaded. The last test does without the game and drives the presenter directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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

// Seconds; both the simulated ads and the waits in the tests are built on it.
constexpr double countdown = 5;

// The game in play with the simulated ad SDK, whose ads always fill and show on the real
// renderer under the dummy video driver, at the window's size.
class AdScreenTest : public ::testing::Test {
 protected:
  AdScreenTest() : world(backend.transport(), {.assets = true}) {
    services::SimulatedAdMediation::Options options;
    options.fillRate = 1;
    options.countdownSeconds = countdown;
    world.harness.engine().provide<services::AdMediation>(std::make_shared<services::SimulatedAdMediation>(
        options, std::make_shared<services::SimulatedAdPresenter>(false)));
  }

  void SetUp() override {
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText())));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
    ASSERT_TRUE(world.runUntil([] { return AdsManager::instance->HasRewardedCached(); }));
  }

  // Looked up afresh at each call, because the screen goes away with its ad; null when there is
  // none.
  services::SimulatedAdScreen* screen() const { return world.scene().findComponent<services::SimulatedAdScreen>(); }

  // The order of these members matters: the world's constructor uses the backend, and the window
  // is built on the world.
  HeldBackend backend;
  GameWorld world;
  game_world::RenderedWindow window{world};
};

TEST_F(AdScreenTest, ARewardedAdCoversTheWindowCountsDownAndClosesOnlyAfterItsReward) {
  const engine::Ref<AdUnit> unit = AdsManager::instance->ShowRewardedAd();
  ASSERT_TRUE(unit);
  auto& rewarded = static_cast<AdUnitRewarded&>(*unit);
  ASSERT_NE(screen(), nullptr) << "the ad is on screen";
  world.harness.advance(1);
  window.render("ad-screen.png");
  const engine::Color middle = window.renderer.pixel(window.width / 2, window.height / 2);
  EXPECT_GT(middle.r, 0.9f) << "the ad's card covers the board";
  const engine::Color corner = window.renderer.pixel(4, 4);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.5f) << "its dark backdrop covers the rest";
  EXPECT_FALSE(screen()->closeButton->activeSelf());
  EXPECT_TRUE(rewarded.showingAd);

  // With the second spent before the picture was taken, this makes 6 seconds, safely past the
  // countdown of 5.
  world.harness.advance(countdown);
  ASSERT_TRUE(screen()->closeButton->activeSelf());
  world.tap(*screen()->closeButton);
  ASSERT_TRUE(world.runUntil([&] { return !rewarded.showingAd; }, 1));
  EXPECT_TRUE(rewarded.rewardGranted);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(AdsManager::instance->adsCount, 1);
}

TEST_F(AdScreenTest, AnAdWhoseSceneGoesIsHiddenAllTheSame) {
  const engine::Ref<AdUnit> unit = AdsManager::instance->ShowInterstitialAd();
  ASSERT_TRUE(unit);
  world.harness.frames(2);
  // Removes the ad's screen without its close button; the unit must still leave its showing state,
  // or it would stay blocked.
  engine::GameObject::destroy(&screen()->gameObject());
  ASSERT_TRUE(world.runUntil([&] { return !unit->showingAd; }, 1));
}

TEST(HeadlessAdScreenTest, AnAdNobodyWatchesClosesByItselfWhenItsCountdownEnds) {
  testing_support::Harness harness;
  harness.loadScene([](engine::Scene&) {});
  bool watched = false;
  bool closed = false;
  services::AdInfo ad;
  ad.adUnitIdentifier = "i1";
  // The presenter is a temporary that is gone after this statement, so the countdown has to run on
  // without it.
  services::SimulatedAdPresenter(true).present(
      ad, services::AdKind::Interstitial, countdown,
      {.watched = [&] { watched = true; }, .clicked = {}, .closed = [&] { closed = true; }});
  // Checks both sides of the end: still open at 4.5 seconds, closed by 5.5.
  harness.advance(countdown - 0.5);
  EXPECT_FALSE(closed);
  harness.advance(1);
  EXPECT_TRUE(watched);
  EXPECT_TRUE(closed);
}

}  // namespace
