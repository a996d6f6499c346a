/*
 * Checks the coins and gems that fly from the reward controller to their targets: how many are
 * launched and when they land. Flying pieces are children of the controller's object, so counting
 * children counts what is in the air. The controller is reached through its static instance, which
 * is why each test builds a BoardWorld first.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Source/RewardController.h"
#include "Source/UI/PulseRT.h"

namespace {

using board_test::BoardWorld;

std::size_t flying(const BoardWorld&) { return RewardController::instance->gameObject().childCount(); }

TEST(RewardControllerTest, OneCoinFliesHomeWithoutABurstAndLandsAtTheReturnedTime) {
  BoardWorld world;
  const float landing = RewardController::instance->spawnSatoshiReward(1);
  EXPECT_GE(landing, 0.7f);
  EXPECT_LE(landing, 0.9f);
  engine::GameObject& coin = RewardController::instance->gameObject().child(0);
  // The Ref turns false once the coin is destroyed, while the plain reference could not be tested
  // after that.
  const engine::Ref<engine::GameObject> alive(coin);
  world.harness.advance(landing - 0.05);
  EXPECT_TRUE(alive);
  world.harness.advance(0.1);
  EXPECT_FALSE(alive) << "a landed coin removes itself";
  EXPECT_TRUE(world.rewardTarget->gameObject().getComponent<PulseRT>()->pulse) << "and pulses its target";
}

TEST(RewardControllerTest, ManyCoinsBurstAndTheFirstLandingIsReturned) {
  BoardWorld world;
  const float landing = RewardController::instance->spawnSatoshiReward(5);
  EXPECT_EQ(flying(world), 5u);
  EXPECT_GE(landing, 0.35f + 0.7f);
  EXPECT_LE(landing, 0.45f + 0.9f);
  world.harness.advance(landing - 0.05);
  EXPECT_EQ(flying(world), 5u);
  // Together with the previous advance this makes 1.40 s, just past the longest burst and flight
  // of 0.45 + 0.9 = 1.35 s.
  world.harness.advance(0.45 + 0.9 - landing + 0.1);
  EXPECT_EQ(flying(world), 0u) << "every coin has landed by the longest burst and flight";
}

TEST(RewardControllerTest, CollectionsLaunchAtMostThirtyAndNothingForNoCount) {
  BoardWorld world;
  for (const int none : {0, -3}) RewardController::instance->spawnSatoshiCollection(none);
  EXPECT_EQ(flying(world), 0u);
  RewardController::instance->spawnSatoshiCollection(31);
  EXPECT_EQ(flying(world), 30u);
  RewardController::instance->spawnGemCollection(2);
  EXPECT_EQ(flying(world), 32u);
}

}  // namespace
