/*
 * Plays small hand-made boards by clicking tile faces and checks matching, payment, selection,
 * blocked tiles and hints. PlayedBoard lays the tiles out already at rest, so a test can click at
 * once and compare where a tile is shown with where the grid puts it. Clicks go through the UI
 * input to the tile's face, and the tests then read the board's progress list, the stored pairs
 * and the reward. The hint tests instead depend on the random draw and on simulated time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/UIInput.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"

namespace {

using board_test::BoardWorld;
using board_test::description;
using board_test::TileEntry;

// A free pair far from the tiles under test, so that a match never empties the board.
const TileEntry fillerA{20, 20, 0, 9, 900};
// Carries the same face 9 as its partner, a face the tests must leave alone. Neither filler holds
// sats, so the pair adds nothing to a reward.
const TileEntry fillerB{30, 20, 0, 9, 901};

// A board laid out at rest (resumed with no progress), played by clicking the tiles' faces.
class PlayedBoard : public BoardWorld {
 public:
  // Takes the list by value because the fillers are appended to it.
  explicit PlayedBoard(std::vector<TileEntry> tiles) {
    tiles.push_back(fillerA);
    tiles.push_back(fillerB);
    board().refreshGame(description(tiles), std::vector<std::int32_t>{});
  }

  // The tile must still be on the board: tile() throws for an index that was already matched.
  void click(int index) {
    engine::platform<engine::UIInput>(harness.engine()).clickObject(tile(index).tile->gameObject());
  }
  float restX(int index) const { return MahjongTile::gridPosition(tile(index).layer, tile(index).x, tile(index).y).x; }
  // Compared exactly with restX to tell a moving tile from a resting one, so both have to come
  // from the same grid units.
  float shownX(int index) const { return engine::RectTransform::of(tile(index).gameObject())->anchoredPosition.x; }
};

struct MatchCase {
  std::string name;
  TileEntry selected;
  TileEntry tapped;
  // The sats of the tile with the smaller x. When both share a column, those of the tapped tile
  // count, even if they are 0.
  int paid;
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, RecordsSelectedThenTappedAndPaysTheTileThatFliesLeft) {
  const MatchCase& match = GetParam();
  PlayedBoard world({match.selected, match.tapped});
  world.click(match.selected.index);
  world.click(match.tapped.index);

  // The order is that of the clicks, not of the indices or positions: 12 then 7 is stored as
  // "12,7".
  EXPECT_EQ(world.board().pairedTilesProgress, (std::vector<std::int32_t>{match.selected.index, match.tapped.index}));
  EXPECT_EQ(world.settings->getGamePairs(),
            std::to_string(match.selected.index) + "," + std::to_string(match.tapped.index));
  EXPECT_EQ(world.indicesOnBoard(), (std::vector<int>{fillerA.index, fillerB.index}));
  // The grid cell is free at once, while the tile itself may still be flying.
  EXPECT_FALSE(world.board().tileAt(0, match.tapped.x, match.tapped.y));

  world.harness.advance(3);
  // The list keeps both entries after the landing; only the reference in the first one goes empty.
  EXPECT_EQ(world.board().releasedTiles.size(), 2u);
  EXPECT_FALSE(world.board().releasedTiles[0]) << "a landed tile removes itself";
  EXPECT_EQ(world.board().satoshiReward, match.paid);
  EXPECT_EQ(world.rewardLabel(), std::to_string(match.paid));
  // The effect is scaled by whether the match paid anything, not by how much.
  EXPECT_FLOAT_EQ(engine::RectTransform::of(world.board().satoshiTileMatchFX->gameObject())->localScale.x,
                  match.paid > 0 ? 2500.0f : 1400.0f);
}

// With 5 sats selected at x 0 and 0 tapped at x 4, the selected tile is the left one and pays 5.
// With the places swapped, the tapped tile at x 0 pays its 3. At equal x the tapped tile pays 2,
// or 0 although the selected one holds 5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MatchTest,
    ::testing::Values(MatchCase{"SelectedOnTheLeftPays", {0, 0, 0, 4, 12, 5}, {4, 0, 0, 4, 7, 0}, 5},
                      MatchCase{"TappedOnTheLeftPays", {4, 0, 0, 4, 12, 5}, {0, 0, 0, 4, 7, 3}, 3},
                      MatchCase{"SameColumnTheTappedPays", {0, 0, 0, 4, 12, 5}, {0, 4, 0, 4, 7, 2}, 2},
                      MatchCase{"SameColumnTheSelectedNeverPays", {0, 0, 0, 4, 12, 5}, {0, 4, 0, 4, 7, 0}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(BoardPlayTest, StoresEveryMatchAsTextThatReadsBackInOrder) {
  PlayedBoard world({{0, 0, 0, 1, 12}, {4, 0, 0, 1, 7}, {0, 4, 0, 2, 3}, {4, 4, 0, 2, 40}});
  // 12 and 7 share face 1, 3 and 40 share face 2, so these four clicks make two matches. The
  // indices are unsorted on purpose of the check: any sorting on the way to the text and back
  // would show.
  for (const int index : {12, 7, 3, 40}) world.click(index);
  EXPECT_EQ(world.settings->getGamePairs(), "12,7,3,40");
  EXPECT_EQ(world.hub->getGamePairsList(), (std::vector<std::int32_t>{12, 7, 3, 40}));

  world.settings->setGamePairs("5");
  EXPECT_TRUE(world.hub->getGamePairsList().empty()) << "a text without a comma is no progress";
}

TEST(BoardPlayTest, TapsSelectMoveAndClearTheSelection) {
  PlayedBoard world({{0, 0, 0, 1, 1}, {4, 0, 0, 2, 2}, {8, 0, 0, 1, 3}});
  world.click(1);
  EXPECT_EQ(world.board().selectedTile.get(), &world.tile(1));
  EXPECT_EQ(world.tile(1).tile->color, world.board().highlightedColor);

  world.click(2);
  EXPECT_EQ(world.board().selectedTile.get(), &world.tile(2)) << "another face moves the selection";
  EXPECT_EQ(world.tile(1).tile->color, world.board().enabledColor);

  // A second tap on the selected tile deselects it and records no pair.
  world.click(2);
  EXPECT_FALSE(world.board().selectedTile);
  EXPECT_TRUE(world.board().pairedTilesProgress.empty());
}

TEST(BoardPlayTest, ABlockedTileWobblesWithItsBlockersAndATrappedOneDoesNothing) {
  // Tile 1 is covered on one cell by 4 and hemmed in by 2 and 3; 6 lies wholly on 5.
  PlayedBoard world({{10, 4, 0, 1, 1}, {8, 4, 0, 2, 2}, {12, 5, 0, 3, 3}, {11, 5, 1, 4, 4}, {20, 10, 0, 5, 5},
                     {20, 10, 1, 6, 6}, {30, 10, 0, 7, 7}});
  // Tiles above lie over the centres of these two, so the taps go straight to the board.
  world.board().onSelectMahjongTile(world.tile(1));
  // Tile 5 is wholly hidden under tile 6, so unlike tile 1 it gives no sign of being blocked, and
  // neither does the tile on top of it.
  world.board().onSelectMahjongTile(world.tile(5));
  // Early enough to catch the wobble and the flash while they run; after 0.9 seconds in all both
  // must be over.
  world.harness.advance(0.1);
  for (const int moved : {1, 2, 3, 4}) EXPECT_NE(world.shownX(moved), world.restX(moved)) << "tile " << moved;
  for (const int still : {5, 6, 7}) EXPECT_EQ(world.shownX(still), world.restX(still)) << "tile " << still;
  EXPECT_FALSE(world.board().selectedTile);
  EXPECT_NEAR(world.tile(2).tile->color.g, world.board().blockingColor.g, 0.01f) << "blockers flash";

  world.harness.advance(0.8);
  for (const int moved : {1, 2, 3, 4}) EXPECT_EQ(world.shownX(moved), world.restX(moved)) << "back at rest";
  EXPECT_EQ(world.tile(2).tile->color, world.board().enabledColor) << "the flash fades back to the tile's tint";
}

TEST(BoardPlayTest, HintChoosesByTheRandomDrawAndNeverStartsFromTheLastFreeTile) {
  BoardWorld world;
  // The tiles are handed over as 3, 1, 2, so the order checked below can only come from the
  // sorting.
  world.board().refreshBoardTiles(description({{8, 0, 0, 2, 3}, {0, 0, 0, 1, 1}, {4, 0, 0, 2, 2}}));
  world.board().sortTileRenderOrder();
  ASSERT_EQ(world.indicesOnBoard(), (std::vector<int>{1, 2, 3})) << "free tiles are taken in draw order";
  world.harness.engine().random().seed(2024);
  // A twin generator with the same seed foretells each draw of the board. This holds only while a
  // hint takes exactly one draw and nothing else draws in between.
  engine::Random draws(2024);
  bool shown = false;
  for (int attempt = 0; attempt < 30 && !shown; ++attempt) {
    const int draw = draws.range(0, 2);
    world.board().suggestPairHint();
    shown = static_cast<bool>(world.board().hintA);
    // Draw 0 starts from tile 1, whose face has no partner, so no hint appears. Draw 1 starts from
    // tile 2, which finds tile 3.
    ASSERT_EQ(shown, draw == 1) << "draw " << draw << " at attempt " << attempt;
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(world.board().hintA.get(), &world.tile(2));
  EXPECT_EQ(world.board().hintB.get(), &world.tile(3));
}

TEST(BoardPlayTest, AHintPulsesOnceTheHintDelayHasPassedWhileThePlayerIsReady) {
  PlayedBoard world({{0, 0, 0, 1, 1}, {4, 0, 0, 1, 2}});
  world.settings->setHintTime(2);
  // Follows the new setting because clearing a hint puts the timer back to the full delay.
  world.board().clearHint();
  world.harness.advance(3);
  EXPECT_FALSE(world.board().hintA) << "not before the player is ready";

  world.board().setPlayerIsReady();
  world.harness.advance(1.9);
  EXPECT_FALSE(world.board().hintA);
  // 1.9 + 0.45 is 2.35 seconds, just past the delay of 2 and still within the first pulse, where
  // the scale is above 1.1.
  world.harness.advance(0.45);
  ASSERT_TRUE(world.board().hintA);
  EXPECT_GT(engine::RectTransform::of(world.board().hintA->gameObject())->localScale.x, 1.1f);

  // The first click only selects, so hintB is still set for the second one.
  world.click(world.board().hintA->serverTileIndex);
  world.click(world.board().hintB->serverTileIndex);
  EXPECT_FALSE(world.board().hintA) << "a match clears the hint";
  EXPECT_FLOAT_EQ(world.board().hintTimer, 2);

  world.settings->setHintTime(0);
  // A setting of 0 does not mean an immediate hint; the delay becomes 86400 instead.
  EXPECT_EQ(world.board().calculateHintTime(), 86400);
}

}  // namespace
