/*
 * Deals boards from the shipped layouts and checks that they can be cleared, and feeds malformed
 * JSON to the layout parser. A deal turns a layout and a seeded random source into tiles plus a
 * clearing order; the tests replay that order through BoardReplay or search for one with a solver
 * that sees just the tiles. The deal tests run once per layout name and share one layout library,
 * loaded on first use. The refusal tests need no library, since they parse their own text and
 * expect an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Server/BoardDealer.h"
#include "Server/BoardDescription.h"
#include "Server/BoardLayout.h"
#include "Server/BoardReplay.h"
#include "Server/LayoutLibrary.h"
#include "ServerTestSupport.h"

namespace {

using server::BoardDealer;
using server::BoardTile;
using server::DealRandom;
using server::RandomPurpose;

constexpr int dealsPerLayout = 1000;

// The function-local static loads the folder at the first call and lives until the program ends,
// so references into it stay valid in every test.
const server::LayoutLibrary& library() {
  static const server::LayoutLibrary layouts(servertest::layoutsFolder());
  return layouts;
}

// A name other than "starter" selects the turtle, so a further layout parameter needs its own
// branch here.
const server::BoardLayout& layoutNamed(const std::string& name) {
  return name == "starter" ? library().starter() : library().turtle();
}

std::vector<rules::TilePosition> positionsOf(const std::vector<BoardTile>& tiles) {
  std::vector<rules::TilePosition> positions;
  for (const BoardTile& tile : tiles) positions.push_back(tile.position);
  return positions;
}

// play also accepts an order that stops early, as the reshuffle test relies on, so cleared is
// asked too before a board counts as finished.
bool clears(const std::vector<BoardTile>& tiles, const std::vector<int>& progress) {
  server::BoardReplay replay(tiles);
  return replay.play(progress, 0) && replay.cleared();
}

class LayoutDealTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutDealTest, EveryDealCanBeClearedBySearch) {
  const server::BoardLayout& layout = layoutNamed(GetParam());
  for (int deal = 0; deal < dealsPerLayout; ++deal) {
    SCOPED_TRACE("deal " + std::to_string(deal));
    // The seed is fixed and the deal number is the key, so a failure at a traced deal number comes
    // back on the next run.
    DealRandom random(7, RandomPurpose::deal, {static_cast<std::uint64_t>(deal)});
    const std::vector<BoardTile> tiles = BoardDealer::deal(layout, random).tiles;
    // The solver gets the tiles without the dealer's clearingProgress, so the proof does not lean
    // on the order that the dealer recorded.
    servertest::BoardSolver solver(tiles);
    const auto progress = solver.solve();
    ASSERT_TRUE(progress.has_value());
    ASSERT_TRUE(clears(tiles, *progress));
  }
}

TEST_P(LayoutDealTest, DealsUseTheLayoutFacesAndSatoshis) {
  const server::BoardLayout& layout = layoutNamed(GetParam());
  for (int deal = 0; deal < 50; ++deal) {
    DealRandom random(3, RandomPurpose::deal, {static_cast<std::uint64_t>(deal)});
    const BoardDealer::Deal dealt = BoardDealer::deal(layout, random);
    // Order counts here: tile i must sit on the layout's position i, because progress lists name
    // tiles by index.
    ASSERT_EQ(positionsOf(dealt.tiles), layout.positions());
    std::map<int, int> faceCounts;
    // A set, because the bitcoin tiles of one board must share one amount: four tiles of 5 leave
    // one entry, while a 5 and a 6 leave two and fail the size check below.
    std::set<int> bitcoinSats;
    for (std::size_t i = 0; i < dealt.tiles.size(); ++i) {
      const BoardTile& tile = dealt.tiles[i];
      EXPECT_EQ(tile.index, static_cast<int>(i));
      ASSERT_GE(tile.face, server::bitcoinFace);
      ASSERT_LE(tile.face, server::lastPlainFace);
      ++faceCounts[tile.face];
      if (tile.face == server::bitcoinFace) {
        bitcoinSats.insert(tile.sats);
      } else {
        EXPECT_EQ(tile.sats, 0);
      }
    }
    // Tiles leave the board in pairs of equal faces, so a face with an odd count would leave one
    // tile that nothing can match.
    for (const auto& [face, count] : faceCounts) EXPECT_EQ(count % 2, 0) << "face " << face;
    EXPECT_EQ(faceCounts[server::bitcoinFace], 2 * layout.bitcoinPairs());
    ASSERT_EQ(bitcoinSats.size(), 1u);
    EXPECT_GE(*bitcoinSats.begin(), 1);
    EXPECT_TRUE(clears(dealt.tiles, dealt.clearingProgress));
  }
}

TEST_P(LayoutDealTest, ReshuffleStaysOnTheRemainingPositionsAndCanBeCleared) {
  const server::BoardLayout& layout = layoutNamed(GetParam());
  for (int deal = 0; deal < 200; ++deal) {
    SCOPED_TRACE("deal " + std::to_string(deal));
    DealRandom random(11, RandomPurpose::deal, {static_cast<std::uint64_t>(deal)});
    const BoardDealer::Deal dealt = BoardDealer::deal(layout, random);
    // Walks through the stages of a game. With 36 tiles there are 18 pairs: deal 0 reshuffles a
    // full board, deal 17 one with a single pair left, and deal 18 starts again at zero. The
    // remainder stays below the pair count, so at least one pair is left to move.
    const std::size_t matchedPairs = static_cast<std::size_t>(deal) % (dealt.tiles.size() / 2);
    server::BoardReplay replay(dealt.tiles);
    // The clearing order holds two indexes per pair, so 3 matched pairs are its first 6 entries.
    const std::vector<int> prefix(dealt.clearingProgress.begin(),
                                  dealt.clearingProgress.begin() + static_cast<std::ptrdiff_t>(2 * matchedPairs));
    ASSERT_TRUE(replay.play(prefix, 0));
    const std::vector<bool> present = replay.present();

    const std::vector<BoardTile> shuffled = BoardDealer::reshuffle(dealt.tiles, present, random);
    // The reshuffle may hand the remaining places to other tiles but may not add, lose or double
    // one. Comparing the collections checks that and leaves open which tile went where; a multiset
    // keeps a doubled place visible.
    std::multiset<std::tuple<int, int, int>> before;
    std::multiset<std::tuple<int, int, int>> after;
    for (std::size_t i = 0; i < shuffled.size(); ++i) {
      EXPECT_EQ(shuffled[i].face, dealt.tiles[i].face);
      EXPECT_EQ(shuffled[i].sats, dealt.tiles[i].sats);
      if (!present[i]) {
        EXPECT_EQ(shuffled[i].position, dealt.tiles[i].position);
        continue;
      }
      before.insert({dealt.tiles[i].position.layer, dealt.tiles[i].position.x, dealt.tiles[i].position.y});
      after.insert({shuffled[i].position.layer, shuffled[i].position.x, shuffled[i].position.y});
    }
    EXPECT_EQ(before, after);
    servertest::BoardSolver solver(shuffled);
    // The search starts from the same mask, so matched tiles neither block the others nor have to
    // be cleared.
    EXPECT_TRUE(solver.solve(present).has_value());
  }
}

TEST_P(LayoutDealTest, SameSeedSameDeal) {
  const server::BoardLayout& layout = layoutNamed(GetParam());
  DealRandom first(5, RandomPurpose::deal, {1});
  DealRandom second(5, RandomPurpose::deal, {1});
  DealRandom otherSeed(6, RandomPurpose::deal, {1});
  const auto tiles = BoardDealer::deal(layout, first).tiles;
  EXPECT_EQ(tiles, BoardDealer::deal(layout, second).tiles);
  EXPECT_NE(tiles, BoardDealer::deal(layout, otherSeed).tiles);
}

TEST_P(LayoutDealTest, TheStoredTextIsTheDescriptionAndReadsBackAsTheDeal) {
  DealRandom random(5, RandomPurpose::deal, {1});
  const auto tiles = BoardDealer::deal(layoutNamed(GetParam()), random).tiles;
  const std::string text = server::boardDescriptionText(tiles);
  EXPECT_EQ(text, server::toBoardDescription(tiles).dump());
  // The text is parsed again first, so the comparison covers what a stored string gives back and
  // not the JSON object in memory.
  EXPECT_EQ(server::fromBoardDescription(server::Json::parse(text)), tiles);
  EXPECT_EQ(server::boardDescriptionText({}), "[]");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutDealTest, ::testing::Values("starter", "turtle"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(LayoutLibrary, ShipsTheStarterAndTheTurtle) {
  EXPECT_EQ(library().starter().positions().size(), 36u);
  EXPECT_EQ(library().turtle().positions().size(), 144u);
  // Addresses are compared, so the library must hand out its own layout objects and not equal
  // copies. The switch falls exactly between starterBoards and the board after it.
  EXPECT_EQ(&library().layoutForBoard(1), &library().starter());
  EXPECT_EQ(&library().layoutForBoard(server::LayoutLibrary::starterBoards), &library().starter());
  EXPECT_EQ(&library().layoutForBoard(server::LayoutLibrary::starterBoards + 1), &library().turtle());
}

// The name becomes the end of the test's name, so it must be unique and hold letters, digits or
// underscores.
struct BadLayoutCase {
  std::string name;
  std::string json;
};

class BadLayoutTest : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutTest, IsRefused) {
  // Each text must be valid JSON, because a syntax error would raise the parser's own exception
  // type and fail the test.
  EXPECT_THROW(server::BoardLayout::fromJson(server::Json::parse(GetParam().json)), std::invalid_argument);
}

// Each case spoils one thing. SharedCell puts tiles at 0,0 and 1,1 on one layer, which overlap
// because a tile covers more than one grid cell each way. TooManyBitcoinPairs asks for 2 pairs
// where two tiles make just one.
const BadLayoutCase badLayouts[] = {
    {"NoName", R"({"bitcoinPairs":0,"tiles":[{"x":0,"y":0,"layer":0},{"x":2,"y":0,"layer":0}]})"},
    {"OddTileCount", R"({"name":"l","bitcoinPairs":0,"tiles":[{"x":0,"y":0,"layer":0}]})"},
    {"NoTiles", R"({"name":"l","bitcoinPairs":0,"tiles":[]})"},
    {"SharedCell", R"({"name":"l","bitcoinPairs":0,"tiles":[{"x":0,"y":0,"layer":0},{"x":1,"y":1,"layer":0}]})"},
    {"OutsideTheGrid", R"({"name":"l","bitcoinPairs":0,"tiles":[{"x":0,"y":0,"layer":0},{"x":39,"y":0,"layer":0}]})"},
    {"LayerFive", R"({"name":"l","bitcoinPairs":0,"tiles":[{"x":0,"y":0,"layer":0},{"x":0,"y":0,"layer":5}]})"},
    {"NegativeCoordinate", R"({"name":"l","bitcoinPairs":0,"tiles":[{"x":0,"y":0,"layer":0},{"x":-2,"y":0,"layer":0}]})"},
    {"TooManyBitcoinPairs", R"({"name":"l","bitcoinPairs":2,"tiles":[{"x":0,"y":0,"layer":0},{"x":2,"y":0,"layer":0}]})"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadLayoutTest, ::testing::ValuesIn(badLayouts),
                         [](const ::testing::TestParamInfo<BadLayoutCase>& info) { return info.param.name; });

}  // namespace
