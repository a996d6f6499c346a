/*
 * Runs the hub's action routines on a fixed board and checks how stored progress decides between
 * resuming and dealing. A test first puts a game ID, pairs or an offer into the settings, then
 * runs an action carrying the server's game ID. If the IDs agree, the stored pairs are replayed
 * onto a board at rest; otherwise the stored state is dropped and a new board is dealt. The
 * preferences have to be set before the action starts, since the action reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Json.h"
#include "Engine/UI/UIInput.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Support/TemporaryFolder.h"

namespace {

using board_test::BoardWorld;
using board_test::description;
using board_test::TileEntry;

// Each entry reads x, y, layer, face, index, sats. Tiles 3 and 4 hold 2 sats each and tile 5 holds
// 3; the others hold none, so a reward can be traced to the tiles replayed.
const std::vector<TileEntry> storedBoard = {{0, 0, 0, 1, 3, 2}, {4, 0, 0, 1, 4, 2}, {8, 0, 0, 2, 5, 3},
                                           {0, 4, 0, 2, 6, 0}, {4, 4, 0, 2, 7, 0}, {8, 4, 0, 2, 8, 0}};

engine::Json action(const std::string& name, std::uint64_t gameID) {
  return {{"actionName", name}, {"board", description(storedBoard)}, {"gameID", gameID}};
}

// The routine's name is the action's name behind "action_". It has five simulated seconds to end,
// which covers the deal of a new board.
void runAction(BoardWorld& world, const std::string& name, const engine::Json& gameAction) {
  const engine::RoutineHandle running = world.hub->startRoutine("action_" + name, gameAction);
  ASSERT_TRUE(running.valid());
  ASSERT_TRUE(world.harness.runUntil([&] { return running.done(); }, 5));
}

// Exact equality works because a resting tile is placed on precisely this grid position.
bool atRest(const MahjongTile& mt) {
  return engine::RectTransform::of(mt.gameObject())->anchoredPosition == MahjongTile::gridPosition(mt.layer, mt.x, mt.y);
}

TEST(BoardResumeTest, TheSameGameReplaysTheStoredPairsIncludingIndicesNoTileHas) {
  BoardWorld world;
  world.settings->setServerGameID(77);
  // No tile has the index 99. It stays in the progress list and pays nothing, and the 5 after it
  // is still replayed.
  world.settings->setGamePairs("3,4,99,5");
  // The server's ID is 4294967373, which is 77 in its low 32 bits. That must count as the same
  // game as the stored 77.
  runAction(world, "resume_game", action("resume_game", (std::uint64_t{1} << 32) + 77));

  EXPECT_EQ(world.indicesOnBoard(), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(world.board().pairedTilesProgress, (std::vector<std::int32_t>{3, 4, 99, 5}));
  // The sum 7 halves to 3, as the half sat is dropped.
  EXPECT_EQ(world.board().satoshiReward, 3) << "half of 2 + 2 + 3";
  EXPECT_EQ(world.rewardLabel(), "3");
  // Tile 5 lay at column 8, row 0, and this is the far corner of the cells it covered.
  EXPECT_FALSE(world.board().tileAt(0, 9, 1)) << "replayed tiles leave the grid";
  for (const auto& mt : world.board().tileList) EXPECT_TRUE(atRest(*mt)) << "no deal on a resumed board";
  EXPECT_TRUE(world.hub->hasGameStatus);
  EXPECT_TRUE(world.board().playerIsReady);
}

TEST(BoardResumeTest, ATakenOfferTriplesTheResumedBoardAndItsReplayedReward) {
  BoardWorld world;
  world.settings->setServerGameID(77);
  world.settings->setGamePairs("3,4");
  // The offer belongs to the stored game, so it is applied only because the action below brings
  // the same ID.
  world.settings->setGreedyPigOffer(PlayerSettings::GreedyPigOffer::taken);
  runAction(world, "resume_game", action("resume_game", 77));
  EXPECT_TRUE(world.board().greedyPigMode);
  // Replaying gives (2 + 2) / 2 = 2, and the taken offer makes it 6.
  EXPECT_EQ(world.board().satoshiReward, 6) << "three times half of 2 + 2";
  EXPECT_EQ(world.rewardLabel(), "6");
}

TEST(BoardResumeTest, AnotherGameDropsTheStoredOffer) {
  BoardWorld world;
  world.settings->setServerGameID(77);
  world.settings->setGreedyPigOffer(PlayerSettings::GreedyPigOffer::taken);
  runAction(world, "resume_game", action("resume_game", 78));
  EXPECT_FALSE(world.board().greedyPigMode);
  EXPECT_EQ(world.settings->getGreedyPigOffer(), PlayerSettings::GreedyPigOffer::none);
}

TEST(BoardResumeTest, AnotherGameDealsAFreshBoardAndDropsTheStoredPairs) {
  BoardWorld world;
  world.settings->setServerGameID(77);
  world.settings->setGamePairs("3,4");
  // Started without runAction, which would wait for the end: the test has to look at the board
  // while the deal is still moving.
  const engine::RoutineHandle running = world.hub->startRoutine("action_resume_game", action("resume_game", 78));
  world.harness.frames(1);

  EXPECT_EQ(world.indicesOnBoard().size(), storedBoard.size());
  EXPECT_EQ(world.settings->getServerGameID(), 78);
  // The old pairs name tiles of another board and would remove the wrong ones if they were kept.
  EXPECT_EQ(world.settings->getGamePairs(), "");
  EXPECT_FALSE(atRest(world.tile(8))) << "a new board is dealt";
  world.harness.advance(3);
  EXPECT_TRUE(running.done());
  EXPECT_TRUE(atRest(world.tile(8)));
}

TEST(BoardResumeTest, AGameKilledMidBoardResumesWithTheSameTilesGone) {
  const testing_support::TemporaryFolder disk;
  const std::filesystem::path prefsFile = disk.path() / "prefs.sqlite";
  const std::filesystem::path afterKill = disk.path() / "after-kill.sqlite";
  {
    // This world ends with the block, so the second one starts with nothing but the copied file.
    BoardWorld first(prefsFile);
    engine::Json dealt = action("new_game", 501);
    // This small scene has no ad-consent popup; a first board asks for no consent.
    dealt["rookie"] = true;
    runAction(first, "new_game", dealt);
    first.harness.advance(1);
    for (const int index : {3, 4}) {
      engine::platform<engine::UIInput>(first.harness.engine()).clickObject(first.tile(index).tile->gameObject());
    }
    ASSERT_EQ(first.settings->getGamePairs(), "3,4");
    // What a killed process leaves: only what was saved reached the file.
    std::filesystem::copy_file(prefsFile, afterKill);
  }
  BoardWorld second(afterKill);
  // Has to come before the action, which compares its game ID with the stored one.
  second.settings->loadPlayerPrefs();
  runAction(second, "resume_game", action("resume_game", 501));
  // Only which tiles are left matters here, so their draw order is sorted away.
  std::vector<int> left = second.indicesOnBoard();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(second.board().pairedTilesProgress, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(second.board().satoshiReward, 2);
}

TEST(BoardResumeTest, AnUnnamedActionPausesForOneSecond) {
  BoardWorld world;
  const engine::RoutineHandle running = world.hub->startRoutine("action_", engine::Json::object());
  // 0.95 and 1.05 seconds enclose the one-second pause from both sides.
  world.harness.advance(0.95);
  EXPECT_FALSE(running.done());
  world.harness.advance(0.1);
  EXPECT_TRUE(running.done());
}

}  // namespace
