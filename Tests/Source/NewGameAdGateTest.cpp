/*
 * Deals a second board while the first is in play and checks whether an interstitial comes before
 * it. The fixture scripts the ad SDK, holds back the server's replies and starts the game;
 * dealNextBoard then asks for a board and answers with the flags of the case. The boards differ in
 * their number of tiles, two against four, so the size of the tile list tells which one is in
 * play.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BoardDescription.h"
#include "Engine/Device/KeyValueStore.h"
#include "GameSupport/ScriptedAdMediation.h"
#include "GameWorld.h"
#include "Services/AdMediation.h"
#include "Source/AdUnit.h"
#include "Source/AdsManager.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

// Two pairs, matched by imageID. The text is spliced unquoted into the reply, so it has to stay a
// valid JSON array.
constexpr const char* fourTileBoard =
    R"([{"x":0,"y":0,"layer":0,"imageID":0,"index":0,"sats":3},{"x":2,"y":0,"layer":0,"imageID":0,"index":1,"sats":3},)"
    R"({"x":0,"y":2,"layer":0,"imageID":1,"index":2,"sats":0},{"x":2,"y":2,"layer":0,"imageID":1,"index":3,"sats":0}])";
// Must equal the gameID written into the reply in dealNextBoard, because the test waits for it to
// know that the reply was handled.
constexpr std::uint64_t nextGameId = 6;

struct GateCase {
  std::string name;
  // The flags of the "new_game" action, as JSON members.
  std::string flags;
  bool interstitialReady;
  bool showsAd;
};

// The game in play on a two-tile board with its ads started; then the server deals a four-tile
// board through "new_game".
class NewGameAdGateTest : public ::testing::TestWithParam<GateCase> {
 protected:
  // The scripted SDK has to be provided before SetUp starts the game, which then loads its ads
  // from it.
  NewGameAdGateTest() : world(backend.transport(), {}) {
    world.harness.engine().provide<services::AdMediation>(sdk);
    // The player answered the consent question before, so no consent popup comes.
    engine::platform<engine::KeyValueStore>(world.harness.engine()).setInt("adTargetingEnabled", 1);
  }

  void SetUp() override {
    // Every interstitial unit gets the error before the game starts; one unit left out could still
    // fill and make an ad ready.
    if (!GetParam().interstitialReady) {
      for (const char* id : {"mahjong-android-interstitial-1", "mahjong-android-interstitial-2",
                             "mahjong-android-interstitial-3"}) {
        sdk->script(id).loadError = services::AdError{204, "No Fill"};
      }
    }
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText())));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
    // Leaves time for the loads to finish or fail. The check after it makes sure that the case
    // really starts from the state it names.
    world.harness.advance(10);
    ASSERT_EQ(AdsManager::instance->HasInterstitialCached(), GetParam().interstitialReady);
  }

  void dealNextBoard() {
    world.hub().beginNewGame();
    // The reply can only be given once the request is waiting at the backend.
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("newGame"); }));
    backend.answer("newGame", R"({"gameActions":[{"actionName":"new_game","board":)" + std::string(fourTileBoard) +
                                  R"(,"gameID":6,"shuffleCost":0,)" + GetParam().flags + "}]}");
  }

  HeldBackend backend;
  GameWorld world;
  std::shared_ptr<testing_support::ScriptedAdMediation> sdk = std::make_shared<testing_support::ScriptedAdMediation>();
};

TEST_P(NewGameAdGateTest, TheBoardWaitsForTheInterstitialOnlyWhenOneShows) {
  dealNextBoard();
  // The new game ID arrives with the reply, and no further frame runs before the checks below, so
  // they see the state of that same frame.
  ASSERT_TRUE(world.runUntil([&] { return world.hub().serverGameID == nextGameId; }));
  if (!GetParam().showsAd) {
    EXPECT_EQ(world.board().tileList.size(), 4u) << "the board starts in the same frame";
    EXPECT_TRUE(sdk->shows.empty());
    return;
  }
  ASSERT_EQ(sdk->shows.size(), 1u);
  // The first unit is the one on screen; its showingAd flag marks both ends of the wait.
  const engine::Ref<AdUnit> shown = AdsManager::instance->interstitialAdUnits.at(0);
  EXPECT_TRUE(shown->showingAd);
  EXPECT_EQ(world.board().tileList.size(), 2u) << "the old board stays while the ad is on screen";
  ASSERT_TRUE(world.runUntil([&] { return !shown->showingAd; }));
  // The new board is in place as soon as the ad is found closed, without another frame.
  EXPECT_EQ(world.board().tileList.size(), 4u);
  EXPECT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Gate, NewGameAdGateTest,
    ::testing::Values(GateCase{"AReadyInterstitialShowsFirst", R"("rookie":false,"greedyPig":false)", true, true},
                      GateCase{"NothingReadyStartsAtOnce", R"("rookie":false,"greedyPig":false)", false, false},
                      GateCase{"ARookieBoardShowsNoAd", R"("rookie":true,"greedyPig":false)", true, false},
                      GateCase{"APiggyBankBoardShowsNoAd", R"("rookie":false,"greedyPig":true)", true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
