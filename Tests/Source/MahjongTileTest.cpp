/*
 * Steps the harness clock through two tile animations, the reveal that brings a tile in from far
 * out and the collecting flight of a matched pair, and compares the tile's anchored position with
 * its expected start and end. Each test builds a fresh BoardWorld, so its steps add up from the
 * start of the animation it watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "Source/MahjongTile.h"

namespace {

using board_test::BoardWorld;
using board_test::description;

engine::Vector2 shown(const MahjongTile& mt) { return engine::RectTransform::of(mt.gameObject())->anchoredPosition; }

struct DealCase {
  std::string name;
  int layer;
  double wait;
};

class TileDealTest : public ::testing::TestWithParam<DealCase> {};

TEST_P(TileDealTest, WaitsLongerFartherOutAndHigherUpThenEasesInWithinFourTenths) {
  BoardWorld world;
  world.board().refreshBoardTiles(description({{0, 0, GetParam().layer, 1, 1}}));
  MahjongTile& mt = world.tile(1);
  const engine::Vector2 place = shown(mt);
  // 500 units left of the centre: the move starts 3000 units out.
  mt.beginRevealAnimation(place + engine::Vector2{500, 0});
  const engine::Vector2 start = shown(mt);
  EXPECT_FLOAT_EQ(start.x, place.x - 2500);

  // The steps add up. With a wait of 0.4 the samples fall at 0.38, 0.48 and 0.83 s, the last one
  // just past the landing at 0.8 s.
  world.harness.advance(GetParam().wait - 0.02);
  EXPECT_EQ(shown(mt), start) << "still waiting";
  world.harness.advance(0.1);
  EXPECT_GT(shown(mt).x, start.x) << "moving";
  world.harness.advance(0.35);
  EXPECT_EQ(shown(mt), place) << "landed 0.4 s after the wait";
}

INSTANTIATE_TEST_SUITE_P(Deals, TileDealTest,
                         ::testing::Values(DealCase{"GroundLayer", 0, 0.4}, DealCase{"SecondLayerUp", 2, 0.8}),
                         [](const auto& info) { return info.param.name; });

TEST(MahjongTileTest, TheFlightEndsBesideTheBoardCentreAndTheTileFadesThenGoes) {
  BoardWorld world;
  world.board().refreshGame(description({{10, 0, 0, 1, 1}, {20, 0, 0, 1, 2}, {0, 6, 0, 2, 3}, {4, 6, 0, 2, 4}}),
                            std::vector<std::int32_t>{});
  MahjongTile& master = world.tile(1);
  // The tile's object is destroyed before the test ends, so existence is asked of this Ref; the
  // plain reference to the tile is not read after that.
  const engine::Ref<engine::GameObject> object(master.gameObject());
  const engine::Vector2 centre = world.board().boardCentre;
  world.board().onSelectMahjongTile(world.tile(1));
  world.board().onSelectMahjongTile(world.tile(2));

  world.harness.advance(0.36);
  EXPECT_NEAR(shown(master).x, centre.x - 84, 0.01f) << "the left tile lands 84 units left of the centre";
  EXPECT_NEAR(shown(master).y, centre.y, 0.01f);
  EXPECT_FALSE(master.playingCollectAnimation()) << "arrived, though still fading";
  EXPECT_GT(master.tile->color.a, 0);
  EXPECT_FALSE(master.tile->raycastTarget) << "a flying tile takes no taps";
  // The clock now stands 0.56 s after the match.
  world.harness.advance(0.2);
  EXPECT_FALSE(object) << "gone 0.525 s after the match";
}

}  // namespace
