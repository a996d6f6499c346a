/*
 * Builds a small dice board in code and checks how the avatar walks it, how its tiles react and
 * what the board shows. A move lays out a path of tiles, and the frames then carry the avatar
 * along it by distance, press the tiles it passes and tell the hub at the end. The tests therefore
 * start a move, step frames and read the board's public state, at times setting the distance
 * themselves to reach a certain segment. Further tests cover the cash on the tiles, the buildings
 * and the card reveal on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/SceneWidgets.h"
#include "Source/Building.h"
#include "Source/CardRevealController.h"
#include "Source/DollarNote.h"
#include "Source/GameBoard.h"
#include "Source/GameBoardTile.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/FullScreenLock.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

// Four sides of an 8 by 8 square share their corners, so the edge has 4 * 7 = 28 cells. loopCell()
// relies on this number.
constexpr int tileCount = 28;
constexpr float tileSpacing = 150;
// Differs from the tints expected for board codes, so a tile that no code has touched can be told
// apart.
constexpr engine::Color sceneTint{0.5f, 0.5f, 0.5f, 1};

// Wires up by hand the links a tile needs. Cash and coin start hidden, so a test that finds one
// active knows that the board or the tile switched it on.
GameBoardTile& buildTile(GameObject& board, int index, engine::Vector2 position) {
  GameObject& object = ui::createRect(board, "Tile" + std::to_string(index), engine::Anchors::center(), {140, 140},
                                      position).gameObject();
  auto& tile = object.addComponent<GameBoardTile>();
  engine::Image& face = ui::createImage(object, "Face", nullptr);
  face.color = sceneTint;
  // The face and not the tile's own object is what dips and is tinted, so the tile's place on the
  // board stays put during a press.
  tile.tileRT = engine::RectTransform::of(face.gameObject());
  tile.tileImage = face;
  tile.tileObject = face.gameObject();
  tile.tileDollars = ui::createRect(object, "Cash").gameObject();
  tile.tileDollars->setActive(false);
  tile.coinFlipRT = ui::createRect(object, "Coin");
  tile.coinFlipRT->gameObject().setActive(false);
  auto& note = ui::createRect(object, "Note");
  tile.dollarNote = note.gameObject().addComponent<DollarNote>();
  tile.dollarNote->rt = note;
  return tile;
}

// The loop's cell of each tile: the edge of an 8 by 8 square, anticlockwise from the lower left.
engine::Vector2 loopCell(int index) {
  // Each side leaves its last corner to the next range: 7 is (7, 0), 8 is (7, 1), 14 is (7, 7), 15
  // is (6, 7), 21 is (0, 7) and 27 is (0, 1), one step above the start.
  if (index < 8) return {static_cast<float>(index), 0};
  if (index < 15) return {7, static_cast<float>(index - 7)};
  if (index < 22) return {static_cast<float>(21 - index), 7};
  return {0, static_cast<float>(28 - index)};
}

// Twenty-eight tiles around a square, 150 units apart, the avatar, the counters, a lock and a hub that
// only lowers the lock (it stays asleep, as the mode needs nothing else of it).
class DiceBoard {
 public:
  explicit DiceBoard(bool withHub = true) {
    harness.loadScene([&](engine::Scene& scene) {
      GameObject& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      GameObject& boardObject = ui::createRect(canvas, "Board").gameObject();
      board = &boardObject.addComponent<GameBoard>();
      for (int i = 0; i < tileCount; ++i) {
        // The order of the list is the order of the walk, and a tile's index in it is its board
        // position.
        board->tiles.push_back(buildTile(boardObject, i, loopCell(i) * tileSpacing));
      }
      board->playerAvatarTransform = ui::createRect(boardObject, "Avatar");
      board->starPileText = ui::createText(boardObject, "Stars", "");
      board->coinsText = ui::createText(boardObject, "Coins", "");
      board->dollarPile = ui::createRect(boardObject, "DollarPile").gameObject();
      if (withHub) {
        GameObject& hubObject = scene.createObject("Hub");
        // Switched off before the component is added, so that the hub does not start up when it is
        // attached.
        hubObject.setActive(false);
        board->playFabHUB = hubObject.addComponent<PlayFabHUB>();
      }
      lock = &SceneWidgets::fullScreenLock(canvas);
    });
  }

  GameBoardTile& tile(int index) const { return *board->tiles[index]; }
  engine::Vector2 avatar() const { return board->playerAvatarTransform->anchoredPosition; }
  // The horizontal scale doubles as the direction: 1 faces right and -1 faces left.
  float facing() const { return board->playerAvatarTransform->localScale.x; }

  // Steps frames until the move ends, counting each tile's presses.
  std::vector<int> walkCountingPresses() {
    std::vector<int> presses(tileCount, 0);
    std::vector<bool> wasOn(tileCount, false);
    // The limit of 600 frames is ten seconds, so a move that never ends fails the test's check and
    // does not hang the run.
    for (int frame = 0; frame < 600 && board->playerMoving; ++frame) {
      harness.frames(1);
      for (int i = 0; i < tileCount; ++i) {
        // Counts only the change from off to on. A tile that stays pressed for several frames is
        // one press, and a tile visited again later counts again.
        presses[i] += tile(i).playerSteppedOnMe && !wasOn[i];
        wasOn[i] = tile(i).playerSteppedOnMe;
      }
    }
    return presses;
  }

  testing_support::Harness harness;
  GameBoard* board = nullptr;
  FullScreenLock* lock = nullptr;
};

// Turns the path's tile references back into indices by identity. Order and repeats are kept, so a
// whole lap lists its start tile at both ends.
std::vector<int> pathIndices(const GameBoard& board) {
  std::vector<int> indices;
  for (const auto& tile : board.playerPath) {
    for (int i = 0; i < tileCount; ++i) {
      if (board.tiles[i] == tile) indices.push_back(i);
    }
  }
  return indices;
}

// Both ends are included, and a start above the end gives an empty list.
std::vector<int> range(int from, int to) {
  std::vector<int> indices;
  for (int i = from; i <= to; ++i) indices.push_back(i);
  return indices;
}

// The expected path includes the start tile as its first entry.
struct MoveCase {
  std::string name;
  int from;
  int to;
  std::vector<int> path;
};

class DiceBoardMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DiceBoardMoveTest, WalksItsPathPressingEachTileOncePerPassAndTellsTheHubOnce) {
  const MoveCase& move = GetParam();
  DiceBoard board;
  // The lock is raised by hand so that its lowering at the end of the walk shows that the hub was
  // told.
  board.lock->show(false);
  board.board->performPlayerMovement(move.from, move.to);
  EXPECT_EQ(pathIndices(*board.board), move.path);
  // Both positions are already set when the call returns, before the avatar has moved a step.
  EXPECT_EQ(board.board->currentPlayerPosition, move.to);
  EXPECT_EQ(board.board->previousPlayerPosition, move.from);

  const std::vector<int> presses = board.walkCountingPresses();
  EXPECT_FALSE(board.board->playerMoving);
  // The board walks before its tiles look, so the avatar has left the start tile by then.
  for (int i = 0; i < tileCount; ++i) {
    // The first entry is left out because the start tile is not pressed on leaving it. On the
    // whole lap from 5 the tile is also the last entry, so it still expects one press.
    const auto passes = std::count(move.path.begin() + 1, move.path.end(), i);
    EXPECT_EQ(presses[i], passes) << "tile " << i;
  }
  // The moves here all end on the bottom row, which is why the height has to be 0 again after the
  // hop.
  EXPECT_FLOAT_EQ(board.avatar().x, board.tile(move.to).originalPosition.x);
  EXPECT_NEAR(board.avatar().y, 0, 1e-3f);
  EXPECT_FALSE(board.lock->gameObject().activeSelf());

  // Raised a second time: if the board told the hub again on a later frame, the lock would be down
  // after this second.
  board.lock->show(false);
  board.harness.advance(1);
  EXPECT_TRUE(board.lock->gameObject().activeSelf()) << "the hub is told once";
}

// 5 to 27 and then 0 to 5 make 29 entries, which is 28 steps. A move to the tile it starts from is
// therefore a full round and not a standstill.
std::vector<int> wholeLapFromFive() {
  std::vector<int> path = range(5, tileCount - 1);
  const std::vector<int> rest = range(0, 5);
  path.insert(path.end(), rest.begin(), rest.end());
  return path;
}

// The second case crosses from tile 27 to tile 0, where the index starts again.
const MoveCase moveCases[] = {
    {"Forwards", 3, 7, range(3, 7)},
    {"WrappingPastTheLastTile", 26, 2, {26, 27, 0, 1, 2}},
    {"WholeLap", 5, 5, wholeLapFromFive()},
};

INSTANTIATE_TEST_SUITE_P(Moves, DiceBoardMoveTest, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return info.param.name; });

// Four steps of 150 make 600, so the last segment begins at 450, between the two distances asked
// about. The first frame covers 20 units, full speed.
TEST(DiceBoardTest, WalksAtFullSpeedThenSlowsAndHopsOnTheLastSegment) {
  DiceBoard board;
  board.board->performPlayerMovement(3, 7);
  EXPECT_FLOAT_EQ(board.board->getPathLength(), 600);
  board.harness.frames(1);
  EXPECT_NEAR(board.board->movementDistance, 20, 1e-3f);
  EXPECT_FALSE(board.board->arrivingAtDestination(449));
  EXPECT_TRUE(board.board->arrivingAtDestination(451));

  // Putting the distance into the last segment skips the walk there. A frame now adds 6 units
  // where it added 20 before.
  board.board->movementDistance = 460;
  board.harness.frames(1);
  EXPECT_NEAR(board.board->movementDistance, 466, 1e-3f);
  // 525 is the middle of the last segment: x is 3 * 150 + 525 = 975, and the hop is at its
  // highest, 100.
  const engine::Vector3 top = board.board->getPlayerPositionAlongPath(525);
  EXPECT_NEAR(top.x, 975, 1e-3f);
  EXPECT_NEAR(top.y, 100, 1e-3f);
  EXPECT_NEAR(board.board->getPlayerPositionAlongPath(300).y, 0, 1e-3f) << "no hop before the last segment";
  // A distance past the end is held at the last tile, 7 * 150 = 1050, so a long frame cannot
  // overshoot.
  EXPECT_FLOAT_EQ(board.board->getPlayerPositionAlongPath(9999).x, 1050);
}

TEST(DiceBoardTest, FacesLeftOnlyWhileTheWalkRunsLeft) {
  DiceBoard board;
  board.board->performPlayerMovement(3, 7);
  board.harness.frames(1);
  EXPECT_FLOAT_EQ(board.facing(), 1) << "along the bottom to the right";
  // Tile 13 is at (7, 6), so this path goes up once and then left along the top. It also replaces
  // the first walk, which is still under way.
  board.board->performPlayerMovement(13, 16);
  board.harness.frames(1);
  EXPECT_FLOAT_EQ(board.facing(), 1) << "straight up";
  // The first segment ends at 150, so 200 is already on the top row. Going straight up has no
  // sideways direction and kept the avatar facing right.
  board.board->movementDistance = 200;
  board.harness.frames(1);
  EXPECT_FLOAT_EQ(board.facing(), -1) << "along the top to the left";
}

// The move takes one step of 150 units, and its end has to work without a hub to tell.
TEST(DiceBoardTest, AMoveWithoutAHubEndsQuietly) {
  DiceBoard board(false);
  board.board->performPlayerMovement(3, 4);
  board.harness.advance(1);
  EXPECT_FALSE(board.board->playerMoving);
  EXPECT_FLOAT_EQ(board.avatar().x, 4 * tileSpacing);
}

// Tiles 4 and 5 share a place, so the segment between them has length 0, and dividing by it would
// give a position that is not a finite number. The distances lie at, just after and well past that
// point.
TEST(DiceBoardTest, TwoTilesInOnePlaceMakeNoHoleInThePath) {
  DiceBoard board;
  board.tile(5).originalPosition = board.tile(4).originalPosition;
  board.board->performPlayerMovement(3, 6);
  for (const float distance : {150.0f, 150.5f, 200.0f, 300.0f}) {
    const engine::Vector3 position = board.board->getPlayerPositionAlongPath(distance);
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << distance;
  }
  EXPECT_FLOAT_EQ(board.board->getPlayerPositionAlongPath(150).x, 600);
}

// A call that uses an index outside the board, named for the test's output.
struct IgnoredCall {
  std::string name;
  std::function<void(GameBoard&)> call;
};

class DiceBoardIndexTest : public ::testing::TestWithParam<IgnoredCall> {};

TEST_P(DiceBoardIndexTest, ATileIndexOffTheBoardIsIgnoredWithAnErrorLine) {
  CapturedLog log;
  DiceBoard board;
  // Cash and position on tile 2 are the state that an ignored call must leave as it was.
  board.tile(2).setDollarValue(4);
  board.board->currentPlayerPosition = 2;
  GetParam().call(*board.board);
  EXPECT_FALSE(board.board->playerMoving);
  // One case puts the avatar at 40 itself before its call, and the call must neither correct nor
  // use that number.
  EXPECT_EQ(board.board->currentPlayerPosition, GetParam().name == "CashUnderAnAvatarOffTheBoard" ? 40 : 2);
  EXPECT_EQ(board.tile(2).dollarValue, 4);
  EXPECT_TRUE(log.contains("GameBoard: ")) << log.text();
}

const IgnoredCall ignoredCalls[] = {
    {"MoveFromBelowTheFirstTile", [](GameBoard& b) { b.performPlayerMovement(-1, 3); }},
    {"MovePastTheLastTile", [](GameBoard& b) { b.performPlayerMovement(3, tileCount); }},
    {"PositionPastTheLastTile", [](GameBoard& b) { b.setPlayerPosition(tileCount, true); }},
    {"CashUnderAnAvatarOffTheBoard",
     [](GameBoard& b) {
       // 40 is past the last index, 27, so looking up the tile under the avatar has to be checked
       // before it is used.
       b.currentPlayerPosition = 40;
       b.refreshBoardDollars();
     }},
};

INSTANTIATE_TEST_SUITE_P(Indices, DiceBoardIndexTest, ::testing::ValuesIn(ignoredCalls),
                         [](const auto& info) { return info.param.name; });

// The dip has to be over within 18 frames, 0.3 seconds, and the coin within 30, half a second.
// When the face is back at rest the coin is still in the air.
TEST(DiceBoardTileTest, DipsForAThirdOfASecondAndFlipsItsCoinForHalf) {
  DiceBoard board;
  GameBoardTile& tile = board.tile(0);
  tile.press();
  float deepest = 0;
  for (int frame = 0; frame < 18; ++frame) {
    board.harness.frames(1);
    // The dip goes down, so the sign is turned to keep the greatest depth. It is sampled once a
    // frame and may miss the exact lowest point, hence the tolerance of 0.5.
    deepest = std::max(deepest, -tile.tileRT->anchoredPosition.y);
  }
  EXPECT_NEAR(deepest, 20, 0.5f);
  EXPECT_FALSE(tile.pressed);
  EXPECT_NEAR(tile.tileRT->anchoredPosition.y, 0, 1e-3f);
  EXPECT_TRUE(tile.coinFlipRT->gameObject().activeSelf());
  EXPECT_GT(tile.coinFlipRT->anchoredPosition.y, 300);
  board.harness.frames(12);
  EXPECT_FALSE(tile.animateCoinFlip);
  EXPECT_FALSE(tile.coinFlipRT->gameObject().activeSelf());
}

// Tiles 2 to 4 get a code without a tint, an unknown code and a number in place of a text. Tile 5
// has no entry at all, as the list is shorter than the board.
TEST(DiceBoardTileTest, BoardCodesTintTheirTilesAndOtherCodesLeaveTheSceneTint) {
  DiceBoard board;
  board.board->initialiseFromArray(engine::Json::parse(R"(["CP", "ST", "--", "XX", 7])"));
  EXPECT_EQ(board.tile(0).tileImage->color, GameBoardTile::checkpointTint);
  EXPECT_EQ(board.tile(1).tileImage->color, GameBoardTile::starTint);
  for (const int index : {2, 3, 4, 5}) EXPECT_EQ(board.tile(index).tileImage->color, sceneTint) << index;
}

// Reads the cash object's own switch, so the result does not depend on whether something above it
// is hidden.
std::vector<int> tilesWithCash(const DiceBoard& board) {
  std::vector<int> shown;
  for (int i = 0; i < tileCount; ++i) {
    if (board.tile(i).tileDollars->activeSelf()) shown.push_back(i);
  }
  return shown;
}

TEST(DiceBoardCashTest, ShowsCashWhereThereIsSomeAndHidesItForARival) {
  DiceBoard board;
  // Tile 3 may not show cash, but it still takes in its value of 9. What a tile holds and what it
  // shows are kept apart.
  board.tile(3).canHoldDollars = false;
  board.board->refreshPickUpDollars(engine::Json::parse("[0, 5, 0, 9]"));
  EXPECT_EQ(tilesWithCash(board), (std::vector<int>{1}));
  EXPECT_EQ(board.tile(3).dollarValue, 9);

  // The rival's view hides the faces, the avatar, the pile and the cash, yet the values stay. That
  // is how the cash of tile 1 can return later without a new list.
  board.board->reskinForRivalPlayer();
  EXPECT_TRUE(tilesWithCash(board).empty());
  EXPECT_FALSE(board.board->playerAvatarTransform->gameObject().activeSelf());
  EXPECT_FALSE(board.board->dollarPile->activeSelf());
  EXPECT_FALSE(board.tile(0).tileObject->activeSelf());
  EXPECT_EQ(board.tile(1).dollarValue, 5);

  // Visiting brings the tile faces back but still no cash; only the player's own view shows it
  // again.
  board.board->reskinForVisitingPlayer();
  EXPECT_TRUE(tilesWithCash(board).empty());
  EXPECT_TRUE(board.tile(0).tileObject->activeSelf());

  board.board->reskinForPlayer();
  EXPECT_EQ(tilesWithCash(board), (std::vector<int>{1}));
  EXPECT_TRUE(board.board->playerAvatarTransform->gameObject().activeSelf());

  // Cash on the tile where the avatar stands is hidden, so with the avatar on tile 1 none is left
  // to see.
  board.board->setPlayerPosition(1, false);
  board.board->refreshBoardDollars();
  EXPECT_TRUE(tilesWithCash(board).empty());
}

TEST(DiceBoardCashTest, SkipsEntriesThatAreNoWholeNumberAndStopsAtTheLastTile) {
  CapturedLog log;
  DiceBoard board;
  engine::Json cash = engine::Json::parse(R"([-3, "7", 2.5, null, 4])");
  // Fills up to 31 entries for 28 tiles, so the last three have no tile and must be dropped.
  for (int i = 5; i < tileCount + 3; ++i) cash.push_back(1u);
  board.board->refreshPickUpDollars(cash);
  EXPECT_EQ(board.tile(4).dollarValue, 4);
  EXPECT_EQ(board.tile(tileCount - 1).dollarValue, 1);
  // A negative number, a text, a fraction and null each leave their tile at 0, and the entries
  // after them are still read: tile 4 gets its 4.
  for (const int index : {0, 1, 2, 3}) EXPECT_EQ(board.tile(index).dollarValue, 0) << index;
  EXPECT_TRUE(log.contains("the cash of tile 3 is not a whole number"));

  // A null in place of the list changes nothing; it does not clear the cash.
  board.board->refreshPickUpDollars(nullptr);
  EXPECT_EQ(board.tile(4).dollarValue, 4);
}

TEST(DiceBoardTest, CountersShowTheirNumbers) {
  DiceBoard board;
  board.board->refreshStarPileText(35);
  EXPECT_EQ(board.board->starPileText->text, "35 / 100");
  board.board->refreshCollectedCoinsText(12);
  EXPECT_EQ(board.board->coinsText->text, "12");
}

// A building with its badges and three levels.
class BuildingTest : public ::testing::Test {
 protected:
  // The links are filled inside the scene's loading, so each test starts with a complete building.
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      GameObject& object = ui::createRect(ui::createCanvas(scene, "Canvas").gameObject(), "Building").gameObject();
      building = &object.addComponent<Building>();
      building->rt = engine::RectTransform::of(object);
      // Goes over the fields by address and gives each its own object. They share a name, so tests
      // reach them through the building and not by searching the scene.
      for (auto* link : {&building->repairBadge, &building->costBadge, &building->targetBadge,
                         &building->buildingImage, &building->zeroImage, &building->damagedFX}) {
        *link = ui::createRect(object, "Part").gameObject();
      }
      building->levelText = ui::createText(object, "Level", "");
      building->costText = ui::createText(object, "Cost", "");
      // Three looks make 0 to 2 the valid levels.
      for (int level = 0; level < 3; ++level) building->buildingLevels.push_back(ui::createRect(object, "L").gameObject());
    });
  }

  testing_support::Harness harness;
  Building* building = nullptr;
};

// Having exactly the cost is enough: 29 against 30 is red and 30 is white.
TEST_F(BuildingTest, TheCostTurnsRedBelowItAndWhiteAtIt) {
  building->setCost(30);
  EXPECT_EQ(building->costText->text, "30");
  building->refreshAffordability(29);
  EXPECT_EQ(building->costText->color, (engine::Color{1, 0, 0, 1}));
  building->refreshAffordability(30);
  EXPECT_EQ(building->costText->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(BuildingTest, LevelZeroOfAnAttackedBuildingShowsNoImageAndNoTarget) {
  building->playerIsAttacking = true;
  // Level 2 comes first so that its badge and look are on, and going to level 0 has to switch them
  // off again.
  building->setLevel(2);
  EXPECT_TRUE(building->targetBadge->activeSelf());
  EXPECT_TRUE(building->buildingLevels[2]->activeSelf());
  building->setLevel(0);
  EXPECT_FALSE(building->zeroImage->activeSelf());
  EXPECT_FALSE(building->buildingImage->activeSelf());
  EXPECT_FALSE(building->targetBadge->activeSelf());
  EXPECT_TRUE(building->buildingLevels[0]->activeSelf());
  EXPECT_FALSE(building->buildingLevels[2]->activeSelf());
}

// Both ends are tried, one past the last look and one below the first. The building keeps level 1
// and its look, and the log line gives the number of looks.
TEST_F(BuildingTest, ALevelWithoutItsLookIsIgnoredWithAnErrorLine) {
  CapturedLog log;
  building->setLevel(1);
  building->setLevel(3);
  building->setLevel(-1);
  EXPECT_EQ(building->level, 1);
  EXPECT_TRUE(building->buildingLevels[1]->activeSelf());
  EXPECT_TRUE(log.contains("Building: no level 3 of 3"));
}

TEST(CardRevealTest, ShowsTheNamedPictureOrTheDefaultAndPlaysFromTheStart) {
  testing_support::Harness harness;
  CardRevealController* card = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    engine::Image& image = ui::createImage(ui::createCanvas(scene, "Canvas").gameObject(), "Card", nullptr);
    card = &image.gameObject().addComponent<CardRevealController>();
    card->cardImage = image;
    auto& animator = image.gameObject().addComponent<engine::Animator>();
    animator.addState(CardRevealController::revealState, 1);
    card->anim = animator;
    card->sprite_default = std::make_shared<engine::Sprite>(engine::Sprite::solid("default", 1, 1, 0, 0, 0));
    card->sprite_coins = std::make_shared<engine::Sprite>(engine::Sprite::solid("coins", 1, 1, 0, 0, 0));
  });
  EXPECT_EQ(CardRevealController::instance.get(), card);
  // The card was created active, so it is hidden by its own start-up and waits for show().
  EXPECT_FALSE(card->gameObject().activeSelf());
  card->show("coins");
  EXPECT_TRUE(card->gameObject().activeSelf());
  EXPECT_EQ(card->cardImage->sprite, card->sprite_coins);
  // Leaves the reveal part way through, so the 0 read after the next show() proves that it starts
  // again. "gems" has no picture and falls back to the default, and not to the coins shown before.
  harness.advance(0.5);
  card->show("gems");
  EXPECT_EQ(card->cardImage->sprite, card->sprite_default);
  EXPECT_TRUE(card->anim->isInState(CardRevealController::revealState));
  EXPECT_FLOAT_EQ(card->anim->normalizedTime(), 0);
  card->hide();
  EXPECT_FALSE(card->gameObject().activeSelf());
}

}  // namespace
