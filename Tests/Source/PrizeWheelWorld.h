#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BoardDescription.h"
#include "Engine/Core/Ref.h"
#include "GameSupport/ScriptedAdMediation.h"
#include "GameWorld.h"
#include "Services/AdMediation.h"
#include "Source/AdUnit.h"
#include "Source/AdsManager.h"
#include "Source/UI/UIPrizeWheel.h"

namespace game_world {

// The game scene on a board in play, with the prize wheel registered and a rewarded ad ready
// on the scripted ad SDK; the backend is answered by hand.
class PrizeWheelWorld : public ::testing::Test {
 protected:
  using ShowEvent = testing_support::ScriptedAdMediation::ShowEvent;

  explicit PrizeWheelWorld(GameWorld::Options options = {}) : world(backend.transport(), options) {
    world.harness.engine().provide<services::AdMediation>(ads);
  }

  void SetUp() override {
    ASSERT_TRUE(startWithStatus(world, backend, newGameReply(board_test::twoTileBoardText())));
    // The wheel is registered at the hand-over; the rewarded ads load after it.
    ASSERT_TRUE(world.runUntil(
        [&] { return world.boardInPlay() && UIPrizeWheel::instance && AdsManager::instance->HasRewardedCached(); }));
  }

  static const std::vector<engine::Ref<AdUnit>>& rewardedUnits() { return AdsManager::instance->rewardedAdUnits; }

  // How every rewarded ad shown from now on ends.
  void endShowsWith(const std::vector<ShowEvent>& events) {
    for (const auto& unit : rewardedUnits()) ads->script(unit->_appLovinID).showEvents = events;
  }

  // No rewarded ad is ready and none loads again until loadRewardedAd.
  void useUpRewardedAds() {
    for (const auto& unit : rewardedUnits()) {
      ads->script(unit->_appLovinID).loadError = services::AdError{204, "No Fill"};
      if (!unit->HasAdCached()) continue;
      ASSERT_TRUE(unit->ShowAd());
      ASSERT_TRUE(world.runUntil([&] { return !unit->showingAd; }, 5));
    }
  }

  // One rewarded unit loads an ad, which it reports through the hub.
  void loadRewardedAd() {
    for (const auto& unit : rewardedUnits()) ads->script(unit->_appLovinID).loadError = std::nullopt;
    rewardedUnits().front()->LoadAd();
    ASSERT_TRUE(world.runUntil([] { return AdsManager::instance->HasRewardedCached(); }, 1));
  }

  HeldBackend backend;
  std::shared_ptr<testing_support::ScriptedAdMediation> ads = std::make_shared<testing_support::ScriptedAdMediation>();
  GameWorld world;
};

}  // namespace game_world
