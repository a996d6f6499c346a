// The no-moves and board-won popups in the game scene: what they show, the shuffles a board
// without moves gets, and how they look on the real renderer.
//
// MAHJONG_SCREENSHOT_DIR=<folder> also writes the rendered popups there as win-popup.png and
// no-moves-popup.png (the pictures in docs/ are made this way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BoardDescription.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/UI/BurgerButton.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

// Two rows of six: only the four end tiles are free, and no two of them share a face.
constexpr const char* boardWithoutMoves = R"([
  {"x":0,"y":0,"imageID":5,"index":0},{"x":2,"y":0,"imageID":12,"index":1},{"x":4,"y":0,"imageID":12,"index":2},
  {"x":6,"y":0,"imageID":21,"index":3},{"x":8,"y":0,"imageID":21,"index":4},{"x":10,"y":0,"imageID":7,"index":5},
  {"x":0,"y":2,"imageID":28,"index":6},{"x":2,"y":2,"imageID":33,"index":7},{"x":4,"y":2,"imageID":33,"index":8},
  {"x":6,"y":2,"imageID":19,"index":9},{"x":8,"y":2,"imageID":19,"index":10},{"x":10,"y":2,"imageID":30,"index":11}])";

// The first row dealt anew so that both faces 12 lie at its open ends.
constexpr const char* shuffledWithMoves = R"([
  {"x":2,"y":0,"imageID":5,"index":0},{"x":0,"y":0,"imageID":12,"index":1},{"x":10,"y":0,"imageID":12,"index":2},
  {"x":6,"y":0,"imageID":21,"index":3},{"x":8,"y":0,"imageID":21,"index":4},{"x":4,"y":0,"imageID":7,"index":5},
  {"x":0,"y":2,"imageID":28,"index":6},{"x":2,"y":2,"imageID":33,"index":7},{"x":4,"y":2,"imageID":33,"index":8},
  {"x":6,"y":2,"imageID":19,"index":9},{"x":8,"y":2,"imageID":19,"index":10},{"x":10,"y":2,"imageID":30,"index":11}])";

// Two tiles left, one on the other: no shuffle can make a pair of them.
constexpr const char* lastTwoStacked =
    R"([{"x":0,"y":0,"layer":0,"imageID":9,"index":0},{"x":0,"y":0,"layer":1,"imageID":8,"index":1}])";

// Starts the game world on a board of the test's choosing, with a backend that keeps requests
// waiting until the test answers them. That lets a test look at the screen between a request and
// its reply.
class PopupsTest : public ::testing::Test {
 protected:
  explicit PopupsTest(GameWorld::Options options = {}) : world(backend.transport(), options) {}

  // A failed ASSERT leaves only this helper, not the test that called it, which is why callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  void startOn(const std::string& board, int shuffleCost) {
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(board, shuffleCost)));
    ASSERT_TRUE(world.runUntil([&] { return world.board().playerIsReady; }));
  }

  std::string shuffleLabel() const { return GameOverScreen::instance->shuffleCostText->text; }
  bool shuffleButtonShown() const { return GameOverScreen::instance->shuffleButton->activeSelf(); }

  // Must stay above world, whose constructor uses the transport of this backend. Members are built
  // in the order they are declared and destroyed in reverse.
  HeldBackend backend;
  GameWorld world;
};

TEST_F(PopupsTest, ABoardWithoutMovesAsksForItsFreeShuffleAndPlaysOnWithTheShuffledTiles) {
  ASSERT_NO_FATAL_FAILURE(startOn(boardWithoutMoves, 0));
  // With a cost of 0 the request goes out by itself, without the popup or any tap.
  ASSERT_TRUE(backend.waiting("shuffleGame"));
  // No pair has been played yet, so the progress is an empty array.
  EXPECT_EQ(backend.request("shuffleGame").parameter()["gameProgress"], engine::Json::array());
  EXPECT_FALSE(world.noMovesPopupUp());

  backend.answer("shuffleGame", R"({"GM":10,"gameActions":[{"actionName":"shuffle_board","shuffledBoard":)" +
                                    std::string(shuffledWithMoves) + R"(,"shuffleCost":5,"shuffleSuccess":true}]})");
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  // The reply also sets the price of the next shuffle, so the free one is used up.
  EXPECT_EQ(world.hub().shuffleCost, 5u);
  const auto pair = world.freePair();
  ASSERT_TRUE(pair);
  // Only the new layout has a free pair, the two tiles with face 12 at its open ends, so finding
  // it shows that the tiles really moved.
  EXPECT_EQ(pair->first->tileID, 12);
}

TEST_F(PopupsTest, WithoutAFreeShuffleTheNoMovesPopupOffersThePaidOneAndGivesItBackWhenItFails) {
  ASSERT_NO_FATAL_FAILURE(startOn(boardWithoutMoves, 3));
  ASSERT_TRUE(world.noMovesPopupUp());
  EXPECT_EQ(shuffleLabel(), "Shuffle   <sprite name=gem>3");
  EXPECT_TRUE(shuffleButtonShown());
  EXPECT_TRUE(world.audio->first("gameLose"));
  // A paid shuffle waits for the player's tap.
  EXPECT_FALSE(backend.waiting("shuffleGame"));

  // Changed behind the popup's back: the label must still say 3 at the end, which shows that the
  // popup is brought back without being filled in anew.
  world.hub().shuffleCost = 7;
  world.tap(*GameOverScreen::instance->shuffleButton);
  EXPECT_FALSE(world.noMovesPopupUp());
  EXPECT_TRUE(world.spinnerUp());
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("shuffleGame"); }));
  // The reply carries neither a board nor shuffleSuccess, and that counts as a failed shuffle even
  // though the request itself was answered.
  backend.answer("shuffleGame", R"({"GM":10,"gameActions":[{"actionName":"shuffle_board","shuffleCost":7}]})");
  // Waits for the lock as well, since a popup under a raised lock could not be used.
  ASSERT_TRUE(world.runUntil([&] { return world.noMovesPopupUp() && !world.lockUp(); }));
  EXPECT_EQ(shuffleLabel(), "Shuffle   <sprite name=gem>3") << "the popup comes back as it was";
}

// Of the two stacked tiles only the upper one is free. The board asks a price of 5, so the button
// is missing because a shuffle could not help and not because of the cost.
TEST_F(PopupsTest, WithOneFreeTileOrNoneTheNoMovesPopupHasNoShuffleButton) {
  ASSERT_NO_FATAL_FAILURE(startOn(lastTwoStacked, 5));
  ASSERT_TRUE(world.noMovesPopupUp());
  EXPECT_FALSE(shuffleButtonShown());
}

TEST_F(PopupsTest, OverTheNoMovesPopupTheMenuStillStartsANewGame) {
  ASSERT_NO_FATAL_FAILURE(startOn(lastTwoStacked, 5));
  ASSERT_TRUE(world.noMovesPopupUp());
  world.tap(BurgerButton::instance->gameObject());
  world.tap(*BurgerButton::instance->burgerMenuScreen->findChild("Panel/NewGameButton"));
  // The popup goes as soon as the menu entry is tapped, before the request for the new game is
  // seen.
  EXPECT_FALSE(world.noMovesPopupUp());
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("newGame"); }));
}

TEST_F(PopupsTest, TheWinPopupShownWithoutItsAnimationOffersTheNextGameAtOnce) {
  ASSERT_NO_FATAL_FAILURE(startOn(twoTileBoardText(4), 0));
  GameWinScreen::instance->show(false);
  EXPECT_TRUE(world.nextGameButtonUp());
  EXPECT_FALSE(GameWinScreen::instance->satoshiRewardText->gameObject().activeSelf());
  EXPECT_FALSE(GameWinScreen::instance->satoshiRT->gameObject().activeSelf());

  // Showing it again with the animation must take the button away, though the earlier call had
  // left it up.
  GameWinScreen::instance->show(true);
  EXPECT_FALSE(world.nextGameButtonUp());
  GameWinScreen::instance->collectSatoshis(125);
  EXPECT_EQ(GameWinScreen::instance->satoshiRewardText->text, "125 sats");
  EXPECT_TRUE(GameWinScreen::instance->satoshiRT->gameObject().activeSelf());

  // Called directly, so the test need not wait for the animation to bring the button.
  GameWinScreen::instance->showNextGameButton();
  world.tap(GameWinScreen::instance->buttonRT->gameObject());
  EXPECT_TRUE(world.spinnerUp()) << "the next-game button asks for a new board";
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("newGame"); }));
}

// The real renderer under the dummy video driver, at the window's size.
class RenderedPopupsTest : public PopupsTest {
 protected:
  // The tests above do without the game's assets; reading colours from a picture needs them
  // loaded.
  RenderedPopupsTest() : PopupsTest({.assets = true}) {}

  // Built after the base class, so world already exists when the window is attached to it.
  game_world::RenderedWindow window{world};
};

TEST_F(RenderedPopupsTest, TheNoMovesPopupDimsTheBoardUnderALightCardWithAGreenShuffleButton) {
  ASSERT_NO_FATAL_FAILURE(startOn(boardWithoutMoves, 5));
  ASSERT_TRUE(world.runUntil([&] { return world.noMovesPopupUp() && !world.lockUp(); }));
  // Lets a moment pass after the popup appears before the picture is taken.
  world.harness.advance(1);
  window.render("no-moves-popup.png");

  const engine::Color card = window.at(150, 960 + 530);
  // The three channels are added up: a sum above 2.4 means an average above 0.8.
  EXPECT_GT(card.r + card.g + card.b, 2.4f) << "the card is light";
  const engine::Color button = window.at(320, 960 + 530 + 215);
  // Green has to lead red by a clear margin, which a white or grey button would not do.
  EXPECT_GT(button.g, button.r + 0.15f) << "the shuffle button is green";
  // This point lies on a tile above the card and the next one on bare table, so their difference
  // shows that the board is still visible through the dimming.
  const engine::Color tile = window.at(600, 880);
  const engine::Color table = window.at(540, 300);
  EXPECT_GT(tile.r + tile.g + tile.b, table.r + table.g + table.b + 0.3f) << "the stuck board shows above the card";
  // An average below 0.5 per channel: brighter than the table, yet clearly darker than the card.
  EXPECT_LT(tile.r + tile.g + tile.b, 1.5f) << "dimmed";
}

TEST_F(RenderedPopupsTest, TheWinPopupShowsTheRewardAndTheNextGameButtonUnderFireworks) {
  ASSERT_NO_FATAL_FAILURE(startOn(twoTileBoardText(4), 0));
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  // The board has only these two tiles, so matching them wins the game and leads to the endGame
  // request.
  world.tapFirstTwoTiles();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("endGame"); }, 10));
  // The answer is held back for a while, so the reward reaches a game that has already been
  // waiting for it.
  world.harness.advance(3);
  backend.answer("endGame", R"({"gamesWon":1,"gameActions":[{"actionName":"collect_bitcoin","saBalance":4,"saReward":4},)"
                            R"({"actionName":"spawn_fireworks","fireworkCount":15}]})");
  ASSERT_TRUE(world.runUntil([&] { return world.nextGameButtonUp() && !world.lockUp(); }));
  world.harness.advance(0.3);
  window.render("win-popup.png");

  // The text comes from the saReward of 4 in the reply, not from the count of tiles or from a
  // local guess.
  EXPECT_EQ(GameWinScreen::instance->satoshiRewardText->text, "4 sats");
  // The same points as in the no-moves test, since both popups place their card and button alike.
  const engine::Color card = window.at(150, 960 + 530);
  EXPECT_GT(card.r + card.g + card.b, 2.4f) << "the card is light";
  const engine::Color button = window.at(320, 960 + 530 + 215);
  EXPECT_GT(button.g, button.r + 0.15f) << "the next-game button is green";
}

}  // namespace
