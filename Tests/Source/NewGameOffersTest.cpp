// The steps of a new board that wait for the player: the one-time ad-consent question and the
// piggy-bank offer with its rewarded ad, on the simulated ad SDK (ads always fill and, with no
// presenter, close by themselves after their countdown with the reward granted).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardDescription.h"
#include "Engine/Device/KeyValueStore.h"
#include "GameWorld.h"
#include "Services/SimulatedAdMediation.h"
#include "Source/AdUnit.h"
#include "Source/AdsManager.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIScreenRelevantAds.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;


// The flags go in as raw JSON members right after a comma, so they must hold at least one complete
// member and no trailing comma. The text "greedyPig":true, quotes included, ends the reply as
// "gameID":6,"greedyPig":true}]}.
std::string newBoardReply(const std::string& flags) {
  return R"({"gameActions":[{"actionName":"new_game","board":)" + twoTileBoardText(4) + R"(,"gameID":6,)" + flags +
         "}]}";
}

// Each test starts with a first board already in play and a rewarded ad cached, then deals a
// second board whose flags decide which question comes up before play.
class NewGameOffersTest : public ::testing::Test {
 protected:
  // The simulated SDK is provided here, before SetUp starts the game, so the game loads its ads
  // from it. A fill rate of 1 and a failure rate of 0 take chance out of the tests, and the
  // one-second countdowns keep an ad well inside the waits of up to five seconds.
  NewGameOffersTest() : world(backend.transport(), {}) {
    services::SimulatedAdMediation::Options options;
    options.fillRate = 1;
    options.rewardedSeconds = 1;
    options.interstitialClosableAfterSeconds = 1;
    options.displayFailureRate = 0;
    world.harness.engine().provide<services::AdMediation>(
        std::make_shared<services::SimulatedAdMediation>(options, nullptr));
  }

  // The waits build on each other: the status reply starts the game, its board must be in play,
  // and only then is the rewarded ad awaited. A fatal failure here makes gtest skip the test body.
  void SetUp() override {
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText(4))));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
    ASSERT_TRUE(world.runUntil([] { return AdsManager::instance->HasRewardedCached(); }));
  }

  // Asks for a new board and deals it with the given flags of "new_game".
  void dealNewBoard(const std::string& flags) {
    world.hub().beginNewGame();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("newGame"); }, 2));
    // Cleared once the request is out and before the reply, so a true value seen later comes from
    // the new deal and not from the board SetUp started.
    world.hub().hasGameStatus = false;
    backend.answer("newGame", newBoardReply(flags));
  }

  UIScreenGreedyPig& offer() const { return *world.hub().uiScreenGreedyPig; }
  bool offerUp() const { return offer().gameObject().activeSelf(); }
  // Counts only the exact name CLIENT_EVENT. A name with a suffix, such as CLIENT_EVENT_AD_CLOSE,
  // adds nothing.
  int eventsAsked() const {
    int count = 0;
    for (const std::string& name : backend.asked()) count += name == "CLIENT_EVENT" ? 1 : 0;
    return count;
  }

  // Declared before the world because the world's constructor takes this backend's transport.
  // Members are destroyed in reverse order, so the backend also outlives the world that uses it.
  HeldBackend backend;
  GameWorld world;
};

TEST_F(NewGameOffersTest, AWatchedAdTriplesTheBoardBeforePlayStarts) {
  // An ASSERT inside the helper returns from the helper alone. This wrapper is what ends the test
  // when the deal itself failed.
  ASSERT_NO_FATAL_FAILURE(dealNewBoard(R"("greedyPig":true)"));
  ASSERT_TRUE(world.runUntil([&] { return offerUp(); }, 3));
  EXPECT_FALSE(world.lockUp()) << "the player can answer the offer";
  // The reply has arrived but the status is held back until the offer is answered.
  EXPECT_FALSE(world.hub().hasGameStatus);
  world.tap(*offer().rewardOfferPanel->findChild("AcceptButton"));
  // The granted panel appears only after the ad has run its one-second countdown, which the
  // five-second limit leaves room for.
  ASSERT_TRUE(world.runUntil([&] { return offer().rewardGrantedPanel->activeSelf(); }, 5));
  EXPECT_TRUE(world.board().greedyPigMode);
  EXPECT_TRUE(world.hub().hasGameStatus);
  ASSERT_TRUE(world.runUntil([&] { return world.board().playerIsReady; }, 2));
  EXPECT_EQ(eventsAsked(), 1);
}

TEST_F(NewGameOffersTest, ADeclineClosesTheOfferAndPlayStartsWithoutTripleSatoshis) {
  ASSERT_NO_FATAL_FAILURE(dealNewBoard(R"("greedyPig":true)"));
  ASSERT_TRUE(world.runUntil([&] { return offerUp(); }, 3));
  world.tap(*offer().rewardOfferPanel->findChild("DenyButton"));
  // Checked with no further wait, so the tap itself has to close the offer.
  EXPECT_FALSE(offerUp());
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }, 3));
  EXPECT_FALSE(world.board().greedyPigMode);
}

TEST_F(NewGameOffersTest, AnAcceptedOfferWhoseAdCannotShowClosesWithoutTripleSatoshis) {
  ASSERT_NO_FATAL_FAILURE(dealNewBoard(R"("greedyPig":true)"));
  ASSERT_TRUE(world.runUntil([&] { return offerUp(); }, 3));
  // Another caller takes the one cached ad before the player accepts.
  const engine::Ref<AdUnit> taken = AdsManager::instance->ShowRewardedAd();
  // The case needs the cached ad to be gone before the tap. If none could be taken here, the
  // accept below would not test what it is meant to.
  ASSERT_TRUE(taken);
  world.tap(*offer().rewardOfferPanel->findChild("AcceptButton"));
  ASSERT_TRUE(world.runUntil([&] { return !offerUp(); }, 1)) << "an offer left open would lead nowhere";
  EXPECT_FALSE(world.board().greedyPigMode);
  ASSERT_TRUE(world.runUntil([&] { return world.board().playerIsReady; }, 3));
  // One event is asked for here too, just as when the ad was watched to its end.
  EXPECT_EQ(eventsAsked(), 1);
}

TEST_F(NewGameOffersTest, ABoardWithTheAdGateAsksForConsentOnceBeforeItsInterstitial) {
  // The question comes up only while no answer is stored, so a key left over from elsewhere would
  // make the test meaningless.
  ASSERT_FALSE(engine::platform<engine::KeyValueStore>().hasKey("adTargetingEnabled"));
  ASSERT_NO_FATAL_FAILURE(dealNewBoard(R"("rookie":false)"));
  UIScreenRelevantAds& consent = *world.hub().uiScreenRelevantAds;
  ASSERT_TRUE(world.runUntil([&] { return consent.gameObject().activeSelf(); }, 2));
  // A whole second passes with the question open, enough for a board that did not wait to show
  // itself.
  world.harness.advance(1);
  EXPECT_FALSE(world.hub().hasGameStatus) << "the board waits for the answer";
  world.tap(*consent.gameObject().findChild("Card/AcceptButton"));
  // The default of -1 tells a missing key from a stored 0, so only a written 1 passes.
  EXPECT_EQ(engine::platform<engine::KeyValueStore>().getInt("adTargetingEnabled", -1), 1);
  ASSERT_TRUE(world.runUntil([&] { return world.board().playerIsReady; }, 5));

  // The second deal must find an interstitial ready again, so that it meets the same ad gate as
  // the first and differs only in the stored answer.
  ASSERT_TRUE(world.runUntil([] { return AdsManager::instance->HasInterstitialCached(); }));
  ASSERT_NO_FATAL_FAILURE(dealNewBoard(R"("rookie":false)"));
  ASSERT_TRUE(world.runUntil([&] { return world.hub().hasGameStatus; }, 5));
  EXPECT_FALSE(consent.gameObject().activeSelf()) << "answered once, never asked again";
}

}  // namespace
