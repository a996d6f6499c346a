/*
 * Checks how a dice roll becomes a position on the 26-cell ring and a chain of avatar hops.
 * GameState asks the dice roller for a total, moves playerPosition at once, and queues the cells
 * on the way in the avatar, which works through them as frames pass. The logical position is
 * therefore right immediately after a roll, while the avatar's place has to be checked after
 * advancing the harness. A fixed roller replaces the random throw, so each test knows its total.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Source/DiceRoller.h"
#include "Source/GameState.h"
#include "Source/PlayerAvatar.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;

// Lands every throw at once on the total the test chose, and keeps what was asked.
class FixedDiceRoller : public DiceRoller {
 public:
  // Calls landed before returning, so the move has already begun when rollDice() comes back and no
  // frames are needed for the throw.
  void roll(int dice, int minTotal, int maxTotal, Landed landed) override {
    asked = {dice, minTotal, maxTotal};
    landed(total);
  }
  // Tests that set no total move two cells.
  int total = 2;
  std::array<int, 3> asked{};
};

// The smallest scene a move needs: a state, a roller, two dice counters and an avatar, wired by
// hand. The raw pointers refer to components owned by the scene, so they are usable only while the
// harness lives.
class RingBoard {
 public:
  RingBoard() {
    harness.loadScene([this](engine::Scene& scene) {
      engine::GameObject& ring = ui::createRect(ui::createCanvas(scene, "Canvas").gameObject(), "Ring").gameObject();
      state = &ring.addComponent<GameState>();
      roller = &ring.addComponent<FixedDiceRoller>();
      state->diceRoller = roller;
      state->diceCounterTop = ui::createText(ring, "Top", "50");
      state->diceCounterBottom = ui::createText(ring, "Bottom", "50");
      auto& avatarRect = ui::createRect(ring, "Avatar", engine::Anchors::bottomLeft());
      avatar = &avatarRect.gameObject().addComponent<PlayerAvatar>();
      avatar->rt = avatarRect;
      state->playerAvatar = avatar;
    });
  }

  engine::Vector2 avatarAt() const { return avatar->rt->anchoredPosition; }
  engine::Vector2 cell(int position) const { return avatar->boardPositionToScreenPosition(position).xy(); }

  testing_support::Harness harness;
  GameState* state = nullptr;
  FixedDiceRoller* roller = nullptr;
  PlayerAvatar* avatar = nullptr;
};

void expectAt(engine::Vector2 actual, engine::Vector2 expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << where;
}

TEST(RingBoardTest, FromTwentyARollOfNineEndsOnThreeInNineHopsOfANinthOfASecond) {
  RingBoard board;
  board.state->playerPosition = 20;
  board.roller->total = 9;
  board.state->rollDice();
  EXPECT_EQ((board.roller->asked), (std::array<int, 3>{2, 2, 12}));
  // 20 + 9 = 29, and 29 - 26 = 3.
  EXPECT_EQ(board.state->playerPosition, 3);
  EXPECT_EQ(board.state->lastDiceRoll, 9);
  EXPECT_EQ(board.state->dice, 49);
  EXPECT_EQ(board.state->diceCounterTop->text, "49");
  EXPECT_EQ(board.state->diceCounterBottom->text, "49");
  EXPECT_FLOAT_EQ(board.avatar->movementTimePerTile, 1.0f / 9);

  // Half of a 1/9 s hop, where the avatar is midway between the two cells and raised by the full
  // hopHeight.
  board.harness.frames(1, 1.0f / 18);
  const engine::Vector2 halfway = (board.cell(20) + board.cell(21)) * 0.5f;
  expectAt(board.avatarAt(), halfway + engine::Vector2{0, PlayerAvatar::hopHeight}, "top of the first hop");
  std::size_t remaining = 9;
  for (const int cell : {21, 22, 23, 24, 25, 0, 1, 2, 3}) {
    // The small extra keeps rounding from leaving a hop unfinished. The first pass needs only the
    // second half of its hop, and the surplus is dropped rather than carried into the next one, so
    // each pass ends exactly on a cell.
    board.harness.frames(1, 1.0f / 9 + 1e-5f);
    expectAt(board.avatarAt(), board.cell(cell), "hop to " + std::to_string(cell));
    EXPECT_EQ(board.avatar->boardPositions.size(), --remaining);
  }
  board.harness.frames(10);
  expectAt(board.avatarAt(), board.cell(3), "at rest");
}

TEST(RingBoardTest, FromCellZeroARollOfTwoTakesTwoHopsOfHalfASecond) {
  RingBoard board;
  board.state->rollDice();
  EXPECT_FLOAT_EQ(board.avatar->movementTimePerTile, 0.5f);
  board.harness.advance(1.01);
  expectAt(board.avatarAt(), {0, 300}, "cell 2");
}

TEST(RingBoardTest, TheLastRollMovesAndThenRollingDoesNothing) {
  RingBoard board;
  board.state->dice = 1;
  board.state->rollDice();
  EXPECT_EQ(board.state->dice, 0);
  EXPECT_EQ(board.state->playerPosition, 2);
  // Clears the record of the last throw, so a zero afterwards proves that the roller was not asked
  // again.
  board.roller->asked = {};
  board.state->rollDice();
  EXPECT_EQ(board.state->dice, 0);
  EXPECT_EQ(board.state->playerPosition, 2);
  EXPECT_EQ(board.roller->asked[0], 0);
  EXPECT_EQ(board.state->diceCounterTop->text, "0");
}

// One move: the starting cell, the spaces to go, the cell it must end on and the number of hops
// queued for it.
struct LapCase {
  std::string name;
  int from;
  int spaces;
  int to;
  std::size_t hops;
};

class RingMoveTest : public ::testing::TestWithParam<LapCase> {};

TEST_P(RingMoveTest, HopsEveryCellOnTheWayInOneSecond) {
  RingBoard board;
  const LapCase& move = GetParam();
  board.state->playerPosition = move.from;
  board.state->movePlayer(move.spaces);
  EXPECT_EQ(board.state->playerPosition, move.to);
  EXPECT_EQ(board.avatar->boardPositions.size(), move.hops);
  // A hop that ends inside a frame drops the rest of that frame, so 26 hops at 60 frames a
  // second take longer than the second they are given.
  board.harness.advance(2);
  // Each of 26 hops lasts 1/26 s, about 2.3 frames, and so takes 3. That makes 78 frames or 1.3 s,
  // within the 2 s advanced.
  EXPECT_TRUE(board.avatar->boardPositions.empty());
  expectAt(board.avatarAt(), board.cell(move.to), "rest");
}

// Hops always run forwards. From 1, three spaces back is -2, which wraps to 24 and is reached in
// 23 hops upwards. A move that ends where it began takes the whole lap of 26 hops, not none.
const LapCase lapCases[] = {
    {"NothingIsAWholeLap", 4, 0, 4, 26},
    {"TheRingsLengthIsAWholeLap", 4, 26, 4, 26},
    {"PastTheLastCell", 24, 3, 1, 3},
    {"BackwardsWrapsBelowZero", 1, -3, 24, 23},
};

INSTANTIATE_TEST_SUITE_P(Moves, RingMoveTest, ::testing::ValuesIn(lapCases),
                         [](const auto& info) { return info.param.name; });

TEST(RingBoardTest, ARollDuringAMoveAppendsItsCellsAndTheWholeRestTakesOneSecond) {
  RingBoard board;
  board.state->movePlayer(2);
  // Two hops share one second, so 0.6 s finishes the first 0.5 s hop and leaves one cell queued.
  board.harness.frames(1, 0.6f);
  EXPECT_EQ(board.avatar->boardPositions.size(), 1u);
  board.state->movePlayer(3);
  EXPECT_EQ(board.state->playerPosition, 5);
  EXPECT_EQ(board.avatar->boardPositions.size(), 4u);
  // The one cell left and the three new ones share a fresh second: 1 / 4 = 0.25 s for each.
  EXPECT_FLOAT_EQ(board.avatar->movementTimePerTile, 0.25f);
  expectAt(board.avatar->startPosition.xy(), board.cell(2), "next hop starts where the first move was headed");
  board.harness.advance(0.9);
  EXPECT_FALSE(board.avatar->boardPositions.empty());
  board.harness.advance(0.2);
  EXPECT_TRUE(board.avatar->boardPositions.empty());
  expectAt(board.avatarAt(), board.cell(5), "rest");
}

TEST(RingBoardTest, CellsBelowZeroCountBackFromTheEndOfTheRing) {
  RingBoard board;
  expectAt(board.cell(-1), board.cell(25), "-1");
  expectAt(board.cell(27), board.cell(1), "27");
  expectAt(board.cell(13), {900, 1050}, "top right corner");
}

}  // namespace
