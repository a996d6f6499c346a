/*
 * Feeds JSON board descriptions to a real board and checks the tiles, grid and layout that result.
 * Each test starts from a fresh BoardWorld, turns TileEntry rows (x, y, layer, face, server index,
 * sats) into JSON with description(), and passes them to refreshBoardTiles, refreshGame or
 * shuffleBoard. Results are read back from tileList, from tileAt, whose arguments run layer, x, y,
 * and from the panel that holds the tiles. A refused description must leave the earlier board
 * untouched, so those tests load a good board first and look for it again afterwards.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Engine/Core/Json.h"
#include "Engine/UI/AssetPaths.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RectTransform.h"
#include "Source/MahjongTile.h"
#include "Shared/BoardGeometry.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongTileComparer.h"

namespace {

using board_test::BoardWorld;
using board_test::description;
using board_test::TileEntry;
using board_test::twoTileBoard;

struct FreeTileCase {
  std::string name;
  // The tile probed has index 0; the others surround it.
  std::vector<TileEntry> tiles;
  bool free;
};

class FreeTileRuleTest : public ::testing::TestWithParam<FreeTileCase> {};

TEST_P(FreeTileRuleTest, TheBoardAppliesTheRuleToItsOwnGrid) {
  BoardWorld world;
  world.board().refreshBoardTiles(description(GetParam().tiles));
  EXPECT_EQ(world.board().tileCanBeSelected(world.tile(0)), GetParam().free);
}

// A tile fills columns x to x + 1 and rows y to y + 1, and the cases turn on single shared cells.
// The tile at (10, 4) fills rows 4 and 5: a left neighbour at (8, 3) reaches row 4 and blocks that
// side, while one at (8, 2) ends at row 3 and does not. At x 37 a right neighbour would have to
// start at 39, which the grid refuses, so that side stays open.
INSTANTIATE_TEST_SUITE_P(
    Edges, FreeTileRuleTest,
    ::testing::Values(
        FreeTileCase{"LeftEdgeIsFreeWhateverLiesRight", {{0, 4, 0, 1, 0}, {2, 4, 0, 2, 1}}, true},
        FreeTileCase{"X37IsFreeWithATileOnItsLeft", {{37, 4, 0, 1, 0}, {35, 4, 0, 2, 1}}, true},
        FreeTileCase{"X36WithBothSidesFilledIsBlocked", {{36, 4, 0, 1, 0}, {34, 4, 0, 2, 1}, {38, 4, 0, 2, 2}}, false},
        FreeTileCase{"OneOpenSideIsEnough", {{10, 4, 0, 1, 0}, {8, 4, 0, 2, 1}}, true},
        FreeTileCase{"TopLayerIsNeverCovered", {{10, 4, 4, 1, 0}}, true},
        FreeTileCase{"TopLayerStillBlockedSideways", {{10, 4, 4, 1, 0}, {8, 4, 4, 2, 1}, {12, 4, 4, 2, 2}}, false},
        FreeTileCase{"OneCoveringCellBlocks", {{10, 4, 3, 1, 0}, {11, 5, 4, 2, 1}}, false},
        FreeTileCase{"LeftNeighbourHalfATileHigherBlocks", {{10, 4, 0, 1, 0}, {8, 3, 0, 2, 1}, {12, 4, 0, 2, 2}}, false},
        FreeTileCase{"RightNeighbourHalfATileLowerBlocks", {{10, 4, 0, 1, 0}, {8, 4, 0, 2, 1}, {12, 5, 0, 2, 2}}, false},
        FreeTileCase{"NeighbourAWholeTileHigherDoesNotBlock", {{10, 4, 0, 1, 0}, {8, 2, 0, 2, 1}, {12, 4, 0, 2, 2}}, true},
        FreeTileCase{"TilesOnTheNextLayerBesideItDoNotBlock", {{10, 4, 0, 1, 0}, {8, 4, 1, 2, 1}, {12, 4, 1, 2, 2}}, true}),
    [](const auto& info) { return info.param.name; });

// Object names count positions in the description, not server indices: the tile with index 20 is
// still MT_0. An empty object is accepted as an element and gets face 35 and index 0, so a missing
// key is no error, unlike a key with a bad value.
TEST(MahjongBoardTest, BuildsOneNamedTilePerElementWithDefaultsForMissingKeys) {
  BoardWorld world;
  engine::Json board = description({{4, 6, 1, 7, 20, 3}});
  board.push_back(engine::Json::object());
  board.push_back({{"x", 10u}, {"sats", 4u}});
  world.board().refreshBoardTiles(board);

  ASSERT_EQ(world.board().tileList.size(), 3u);
  const MahjongTile& first = *world.board().tileList[0];
  EXPECT_EQ(first.gameObject().name(), "MT_0");
  EXPECT_EQ((std::vector<int>{first.x, first.y, first.layer, first.tileID, first.serverTileIndex, first.sats}),
            (std::vector<int>{4, 6, 1, 7, 20, 3}));
  const MahjongTile& bare = *world.board().tileList[1];
  EXPECT_EQ(bare.gameObject().name(), "MT_1");
  EXPECT_EQ(bare.tileID, 35);
  EXPECT_EQ(bare.serverTileIndex, 0);
  EXPECT_EQ(world.board().satoshiRewardPotential, 3) << "half of 3 + 4, rounded toward zero";
  EXPECT_EQ(world.board().tileAt(1, 5, 7).get(), &first) << "a tile fills its four cells";
  EXPECT_FALSE(world.board().tileAt(1, 6, 6)) << "but no more";
}

// Overlap is not refused. The grid keeps the last tile written to a cell while the list keeps
// both, so the two lookups can give different tiles for the same place.
TEST(MahjongBoardTest, ALaterTileOnTheSameCellsTakesThemAndBothStayListed) {
  BoardWorld world;
  world.board().refreshBoardTiles(description({{4, 4, 0, 1, 7}, {4, 4, 0, 2, 7}}));
  ASSERT_EQ(world.board().tileList.size(), 2u);
  EXPECT_EQ(world.board().tileAt(0, 5, 5).get(), world.board().tileList[1].get());
  EXPECT_EQ(world.board().findMahjongTileByIndex(7).get(), world.board().tileList[0].get()) << "the first of two";
}

struct RejectedCase {
  std::string name;
  engine::Json element;
  std::string reason;
};

class RejectedDescriptionTest : public ::testing::TestWithParam<RejectedCase> {};

// The bad element sits between two good ones, so a board that built tiles while still checking
// would already have replaced the old ones or added a child. The message must name position 1,
// counted from zero.
TEST_P(RejectedDescriptionTest, LeavesThePreviousBoardAsItWas) {
  BoardWorld world;
  world.board().refreshGame(twoTileBoard(), std::nullopt);
  const std::size_t children = world.board().tilePanel->gameObject().childCount();

  engine::Json next = description({{0, 0, 0, 3, 10}});
  next.push_back(GetParam().element);
  next.push_back(description({{4, 0, 0, 3, 12}})[0]);
  try {
    world.board().refreshGame(next, std::nullopt);
    // FAIL returns from the test body rather than throwing, so the handler below does not catch it
    // and the checks on the old board are skipped.
    FAIL() << "the description was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("element 1"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
  }
  EXPECT_EQ(world.indicesOnBoard(), (std::vector<int>{0, 1}));
  EXPECT_EQ(world.board().tilePanel->gameObject().childCount(), children) << "no tile was half made";
  // The good elements of the refused description cover columns 0 to 1 and 4 to 5, so a tile found
  // in column 3 can only be left from the earlier board.
  EXPECT_TRUE(world.board().tileAt(0, 3, 1));
}

// A tile needs two cells each way, so x 38 is accepted in the free-tile cases but 39 is not. The
// value 4294967295 is 2^32 - 1, whose low 32 bits read as a signed number are -1; it must be
// refused as a position and as a face. A value of the wrong type is reported by its quoted key
// instead.
INSTANTIATE_TEST_SUITE_P(
    BadElements, RejectedDescriptionTest,
    ::testing::Values(RejectedCase{"RightOfTheGrid", {{"x", 39u}}, "does not fit the grid"},
                      RejectedCase{"BelowTheGrid", {{"y", 39u}}, "does not fit the grid"},
                      RejectedCase{"AboveTheTopLayer", {{"layer", 5u}}, "does not fit the grid"},
                      RejectedCase{"NegativeByItsLow32Bits", {{"x", 4294967295u}}, "does not fit the grid"},
                      RejectedCase{"SignedNumber", {{"x", -2}}, "\"x\""},
                      RejectedCase{"TextForANumber", {{"index", "4"}}, "\"index\""},
                      RejectedCase{"NegativeFace", {{"imageID", 4294967295u}}, "negative face id"},
                      RejectedCase{"NotAnObject", 12, "not a JSON object"},
                      RejectedCase{"Null", nullptr, "not a JSON object"}),
    [](const auto& info) { return info.param.name; });

TEST(MahjongBoardTest, ADescriptionWithMoreTilesThanTheGridHasCellsIsRefusedWhole) {
  BoardWorld world;
  world.board().refreshGame(twoTileBoard(), std::nullopt);
  const std::size_t cells = std::size_t{rules::maxTileLayers} * rules::gridColumns * rules::gridRows;
  // Every copy is the same valid element, and overlapping tiles are allowed, so only the number of
  // elements can cause the refusal.
  const engine::Json tooMany(cells + 1, description({{0, 0, 0, 3, 10}})[0]);
  EXPECT_THROW(world.board().refreshGame(tooMany, std::nullopt), std::invalid_argument);
  EXPECT_EQ(world.indicesOnBoard(), (std::vector<int>{0, 1}));
}

TEST(MahjongBoardTest, DrawOrderPutsRightLowerAndHigherTilesLaterAmongSiblings) {
  BoardWorld world;
  world.board().refreshGame(description({{6, 0, 0, 1, 0}, {0, 0, 1, 1, 1}, {2, 2, 0, 1, 2}, {0, 0, 0, 1, 3}}),
                            std::nullopt);
  // Keys x + y + 4 layer: 6, 4, 4, 0.
  const std::vector<int> order = world.indicesOnBoard();
  // Two tiles share key 4, so only the first and last places are fixed by index. The loop checks
  // the rest through the comparer, allowing ties there but requiring strictly rising sibling
  // positions.
  EXPECT_EQ(order.front(), 3);
  EXPECT_EQ(order.back(), 0);
  for (std::size_t i = 1; i < world.board().tileList.size(); ++i) {
    const MahjongTile& before = *world.board().tileList[i - 1];
    const MahjongTile& after = *world.board().tileList[i];
    EXPECT_LE(MahjongTileComparer::Compare(before, after), 0);
    EXPECT_LT(before.gameObject().siblingIndex(), after.gameObject().siblingIndex()) << "drawn in list order";
  }
}

// The expected numbers follow from 70 units per column and 155 for a tile's own width: tiles at x
// 0 and 20 span 20 * 70 + 155 = 1555, with the centre at 700. The scale is 1025 divided by the
// width, but by no less than 1169, so narrow boards share one scale. An empty board still gets
// that scale and a zero centre.
struct LayoutCase {
  std::string name;
  std::vector<TileEntry> tiles;
  engine::Vector2 size;
  engine::Vector2 centre;
  float scale;
};

class BoardLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BoardLayoutTest, FitsTheBoardToTheCanvasWidth) {
  BoardWorld world;
  world.board().refreshBoardTiles(description(GetParam().tiles));
  world.board().recalculateDimensions(true);
  EXPECT_EQ(world.board().boardDimensions, GetParam().size);
  EXPECT_EQ(world.board().boardCentre, GetParam().centre);
  EXPECT_FLOAT_EQ(world.board().tilePanel->localScale.x, GetParam().scale);
  // The panel shifts against the scaled centre: a centre of 700 at 1025 / 1555 puts it at about
  // -461.4.
  EXPECT_EQ(world.board().tilePanel->anchoredPosition, GetParam().centre * -GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardLayoutTest,
    ::testing::Values(LayoutCase{"OneTile", {{0, 0, 0}}, {155, 215}, {0, 0}, 1025.0f / 1169},
                      LayoutCase{"TwoSideBySide", {{0, 0, 0}, {2, 0, 0}}, {295, 215}, {70, 0}, 1025.0f / 1169},
                      LayoutCase{"OneOnLayerOne", {{0, 0, 1}}, {155, 215}, {-11, 17}, 1025.0f / 1169},
                      LayoutCase{"WiderThanTheMinimum", {{0, 0, 0}, {20, 0, 0}}, {1555, 215}, {700, 0}, 1025.0f / 1555},
                      LayoutCase{"Empty", {}, {-20000, -20000}, {0, 0}, 1025.0f / 1169}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The layouts the development backend deals, as the server describes them.
class DealtLayoutTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Only positions come from the layout file. Each tile gets face 1 and, as its index, the number
  // of tiles already collected, giving 0, 1, 2 and so on. Reading with at() makes a missing key
  // throw instead of falling back to the board's defaults.
  static engine::Json layoutBoard(const std::string& name) {
    std::ifstream file(engine::AssetPaths::defaultDirectory() / "Layouts" / (name + ".json"));
    const engine::Json layout = engine::Json::parse(file);
    std::vector<TileEntry> tiles;
    for (const engine::Json& tile : layout.at("tiles")) {
      tiles.push_back({tile.at("x").get<int>(), tile.at("y").get<int>(), tile.at("layer").get<int>(), 1,
                       static_cast<int>(tiles.size())});
    }
    return description(tiles);
  }
};

// The canvas is the window's whatever its size (540 x 960, 360 x 640): in its units, every
// tile's body keeps the board's screen border to the canvas's edges.
TEST_P(DealtLayoutTest, EveryTileKeepsTheScreenBorderOnEverySide) {
  BoardWorld world;
  world.board().refreshGame(layoutBoard(GetParam()), std::vector<std::int32_t>{});
  world.harness.frames(1);
  const float border = MahjongBoard::mahjongScreenBorder;
  const engine::Rect inside{border, border, 1080 - 2 * border, 1920 - 2 * border};
  ASSERT_FALSE(world.board().tileList.empty());
  for (const auto& mt : world.board().tileList) {
    const engine::Rect body = engine::RectTransform::of(mt->border->gameObject())->canvasRect();
    EXPECT_TRUE(body.x >= inside.x && body.max().x <= inside.max().x && body.y >= inside.y &&
                body.max().y <= inside.max().y)
        << "tile at layer " << mt->layer << ", x " << mt->x << ", y " << mt->y << " spans " << body.x << ".."
        << body.max().x << " across, " << body.y << ".." << body.max().y << " up";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DealtLayoutTest, ::testing::Values("starter", "turtle"),
                         [](const auto& info) { return info.param; });

// Tiles 1 and 3 move, index 77 matches nothing and is skipped, and tiles 2 and 4 go unnamed.
// Unnamed tiles lose their cells, so the grid must be cleared before the moves are written.
TEST(MahjongBoardShuffleTest, MovesTilesByIndexSkipsUnknownOnesAndRejectsABadDescriptionWhole) {
  BoardWorld world;
  world.board().refreshGame(description({{0, 0, 0, 1, 1, 2}, {4, 0, 0, 1, 2}, {8, 0, 0, 3, 3}, {12, 0, 0, 3, 4}}),
                            std::vector<std::int32_t>{});
  const engine::Vector2 centre = world.board().boardCentre;
  world.board().shuffleBoard(description({{8, 0, 0, 1, 1, 5}, {0, 0, 0, 1, 3}, {20, 20, 0, 1, 77}}));
  EXPECT_EQ(world.tile(1).x, 8);
  EXPECT_EQ(world.tile(1).sats, 5);
  EXPECT_EQ(world.board().tileAt(0, 9, 1).get(), &world.tile(1));
  EXPECT_EQ(world.board().tileAt(0, 0, 0).get(), &world.tile(3));
  EXPECT_FALSE(world.board().tileAt(0, 4, 0)) << "a tile no element names holds no cells";
  EXPECT_EQ(world.board().boardCentre, centre) << "a shuffle keeps the layout";

  // The first element alone would move tile 1 to x 4. Finding it still at 8 shows that the whole
  // description is checked before the first move.
  engine::Json bad = description({{4, 0, 0, 1, 1}});
  bad.push_back({{"x", 40u}, {"index", 3u}});
  EXPECT_THROW(world.board().shuffleBoard(bad), std::invalid_argument);
  EXPECT_EQ(world.tile(1).x, 8) << "nothing moved";
  EXPECT_EQ(world.board().tileAt(0, 9, 1).get(), &world.tile(1));
}

// Both faces here are unusable, and a refresh refuses the first of them. A shuffle has to check
// just the keys it uses, or it would reject moves that are valid.
TEST(MahjongBoardShuffleTest, AFaceTheShuffleNeverReadsDoesNotRefuseIt) {
  BoardWorld world;
  world.board().refreshGame(description({{0, 0, 0, 1, 1}, {4, 0, 0, 1, 2}}), std::vector<std::int32_t>{});
  engine::Json shuffled = description({{8, 0, 0, 1, 1}, {12, 0, 0, 1, 2}});
  shuffled[0]["imageID"] = 4294967295u;
  shuffled[1]["imageID"] = "not a face";
  world.board().shuffleBoard(shuffled);
  EXPECT_EQ(world.tile(1).x, 8);
  EXPECT_EQ(world.tile(2).x, 12);
  EXPECT_EQ(world.tile(1).tileID, 1) << "a shuffle keeps the faces";
}

}  // namespace
