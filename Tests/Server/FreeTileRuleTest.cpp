/*
 * Checks when a tile may be taken: no cell of it is covered by the layer directly above, and its
 * left or right side is open or it lies in an edge column. The table puts each case to both the
 * tile list and the grid, which must agree. The tests after it cover absent tiles, full covering
 * and the grid's own bookkeeping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/FreeTileRule.h"

namespace {

using rules::TilePosition;

// The first tile of `tiles` is the one asked about; the others are its surroundings.
struct FreeTileCase {
  std::string name;
  std::vector<TilePosition> tiles;
  bool free;
};

class FreeTileRuleTest : public ::testing::TestWithParam<FreeTileCase> {};

TEST_P(FreeTileRuleTest, MatchesTheRule) {
  const FreeTileCase& c = GetParam();
  const std::vector<bool> present(c.tiles.size(), true);
  EXPECT_EQ(rules::isTileFree(c.tiles, present, 0), c.free);

  const rules::TileGrid grid(c.tiles, present);
  EXPECT_EQ(rules::isTileFree(grid, c.tiles[0]), c.free);
}

// Layer, x, y in cells; a tile is two cells wide and high.
const FreeTileCase freeTileCases[] = {
    {"LoneTile", {{0, 10, 10}}, true},
    {"BlockedOnBothSides", {{0, 10, 10}, {0, 8, 10}, {0, 12, 10}}, false},
    {"OpenOnTheRight", {{0, 10, 10}, {0, 8, 10}}, true},
    {"OpenOnTheLeft", {{0, 10, 10}, {0, 12, 10}}, true},
    {"LeftEdgeWhateverIsRight", {{0, 0, 10}, {0, 2, 10}}, true},
    {"RightEdgeAt37", {{0, 37, 10}, {0, 35, 10}, {0, 38, 10}}, true},
    {"RightEdgeAt38", {{0, 38, 10}, {0, 36, 10}}, true},
    {"At36BothSidesCount", {{0, 36, 10}, {0, 34, 10}, {0, 38, 10}}, false},
    {"LeftNeighbourHalfHigherBlocks", {{0, 10, 10}, {0, 8, 9}, {0, 12, 10}}, false},
    {"LeftNeighbourHalfHigherRightOpen", {{0, 10, 10}, {0, 8, 9}}, true},
    {"NeighboursOnEitherSideOneRowEach", {{0, 10, 10}, {0, 8, 9}, {0, 12, 11}}, false},
    {"NeighbourTwoRowsAwayDoesNotBlock", {{0, 10, 10}, {0, 8, 12}, {0, 12, 10}}, true},
    {"GapOfHalfATileDoesNotBlock", {{0, 10, 10}, {0, 7, 10}, {0, 13, 10}}, true},
    {"OtherLayersNeverBlockSideways", {{0, 10, 10}, {1, 8, 10}, {1, 12, 10}}, true},
    {"CoveredExactly", {{0, 10, 10}, {1, 10, 10}}, false},
    {"CoveredOnOneCellOnly", {{0, 10, 10}, {1, 11, 11}}, false},
    {"TileAboveOffsetByAFullTileDoesNotCover", {{0, 10, 10}, {1, 12, 10}}, true},
    {"LayerThreeCoveredOnOneCell", {{3, 10, 10}, {4, 9, 11}}, false},
    {"TopLayerNeverCovered", {{4, 10, 10}}, true},
    {"TopLayerStillBlockedSideways", {{4, 10, 10}, {4, 8, 10}, {4, 12, 10}}, false},
    {"TwoLayersUpDoesNotCover", {{0, 10, 10}, {2, 10, 10}}, true},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FreeTileRuleTest, ::testing::ValuesIn(freeTileCases),
                         [](const ::testing::TestParamInfo<FreeTileCase>& info) { return info.param.name; });

TEST(FreeTileRule, EdgeColumnsAreFreeWhateverLiesBeside) {
  // Fills the bottom layer at whatever column is asked for and leaves the layer above empty, so
  // only the edge rule can free a tile. At 36 a tile takes columns 36 and 37 and still counts its
  // right neighbour; from 37 on it is free.
  const auto everyBottomCellFilled = [](int layer, int, int) { return layer == 0; };
  EXPECT_TRUE(rules::isTileFree(TilePosition{0, 0, 10}, everyBottomCellFilled));
  EXPECT_FALSE(rules::isTileFree(TilePosition{0, 1, 10}, everyBottomCellFilled));
  EXPECT_FALSE(rules::isTileFree(TilePosition{0, 36, 10}, everyBottomCellFilled));
  EXPECT_TRUE(rules::isTileFree(TilePosition{0, 37, 10}, everyBottomCellFilled));
  EXPECT_TRUE(rules::isTileFree(TilePosition{0, 38, 10}, everyBottomCellFilled));
}

TEST(FreeTileRule, AbsentTilesNeitherCoverNorBlock) {
  // Tile 0 is asked about, tile 1 covers it, and tiles 2 and 3 block its left and right.
  const std::vector<TilePosition> tiles = {{0, 10, 10}, {1, 10, 10}, {0, 8, 10}, {0, 12, 10}};
  EXPECT_FALSE(rules::isTileFree(tiles, {true, true, true, true}, 0));
  // With the cover gone, both sides still block; the next line also removes the left neighbour,
  // which is enough.
  EXPECT_FALSE(rules::isTileFree(tiles, {true, false, true, true}, 0));
  EXPECT_TRUE(rules::isTileFree(tiles, {true, false, false, true}, 0));
  // The tile asked about is itself absent here: its own flag does not enter into the answer.
  EXPECT_TRUE(rules::isTileFree(tiles, {false, false, true, false}, 0));
}

TEST(FreeTileRule, CompletelyTrappedNeedsAllFourCellsAbove) {
  rules::TileGrid grid;
  const TilePosition under{0, 10, 10};
  grid.place(under, 0);
  // Each upper tile is shifted by one cell and covers one corner of the lower one: {9, 9} spans
  // columns and rows 9 to 10 and so hits only cell 10, 10. After three of them cell 11, 11 is
  // still open.
  grid.place({1, 9, 9}, 1);
  grid.place({1, 11, 9}, 2);
  grid.place({1, 9, 11}, 3);
  EXPECT_FALSE(rules::isTileCompletelyTrapped(grid, under));
  grid.place({1, 11, 11}, 4);
  EXPECT_TRUE(rules::isTileCompletelyTrapped(grid, under));
  EXPECT_FALSE(rules::isTileCompletelyTrapped(grid, TilePosition{4, 10, 10}));
}

TEST(FreeTileRule, GridRemovalEmptiesCellsWhateverTheyHold) {
  rules::TileGrid grid;
  grid.place({0, 10, 10}, 0);
  // Overlaps the first tile in column 11. Removing the first empties that column although the
  // second was placed there later, and leaves the second's column 12 filled.
  grid.place({0, 11, 10}, 1);
  grid.remove({0, 10, 10});
  EXPECT_FALSE(grid.filled(0, 11, 10));
  EXPECT_TRUE(grid.filled(0, 12, 11));
  EXPECT_FALSE(grid.filled(0, 40, 10));
  // A cell outside the grid reads as empty, so callers may ask past an edge.
  EXPECT_FALSE(grid.filled(0, -1, 10));
  EXPECT_FALSE(grid.filled(5, 10, 10));
}

}  // namespace
