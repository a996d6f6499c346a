// The tutorials' bubbles drawn by the real renderer at the window sizes the game is played at:
// the lesson wraps inside its bubble, and the board's lesson leaves the reward panel in sight.
//
// MAHJONG_SCREENSHOT_DIR=<folder> also writes the frames there (board-lesson-540.png, ...).

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BoardDescription.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameWorld.h"
#include "RenderedWindow.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

// Far enough outside the text's rectangle that no glyph's ink reaches it.
constexpr float clearance = 4;

struct WindowSize {
  int width;
  int height;
};

// Two opposite corners are enough, since both rectangles have sides parallel to the axes.
bool inside(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.contains(inner.min()) && outer.contains(inner.max());
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with a spanning 0 to
// 10 and b 10 to 20 in x, 10 < 10 is false.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

class TutorialBubbleTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  TutorialBubbleTest() : world(backend.transport(), {.assets = true}) {}

  // The path must name an object in the loaded scene, as the result is dereferenced unchecked.
  engine::RectTransform& rectOf(const std::string& path) const {
    return *engine::RectTransform::of(*world.scene().find(path));
  }

  // Lets one second of game time pass before drawing. The file name carries only the width, as in
  // wallet-lesson-540.png, so two window sizes of equal width would write to the same name.
  void render(const std::string& name) {
    world.harness.advance(1);
    const std::string fileName = name + "-" + std::to_string(GetParam().width) + ".png";
    window.render(fileName);
  }

  // At a point of the canvas measured from its bottom-left corner.
  float brightnessAt(engine::Vector2 canvasPoint) const {
    // Canvas heights count upwards from the bottom while the window's lookup counts down from the
    // top, hence the flip: a point 100 above the bottom is looked up at canvasHeight - 100.
    return window.brightness(window.at(canvasPoint.x, game_world::RenderedWindow::canvasHeight - canvasPoint.y));
  }

  // Every glyph lies in the text's rectangle, and the light bubble shows all round it.
  void expectTextOnItsBubble(const std::string& textPath) {
    const engine::RectTransform& text = rectOf(textPath);
    const engine::TextLayout& layout = text.gameObject().getComponent<engine::Text>()->layout();
    // Without glyphs the loop below would pass having checked nothing.
    ASSERT_FALSE(layout.glyphs().empty());
    for (const engine::TextLayout::Glyph& glyph : layout.glyphs()) {
      // Glyph boxes are compared with the text's own rectangle, while the brightness samples below
      // need its place on the canvas.
      EXPECT_TRUE(inside(text.rect(), glyph.box)) << "glyph " << static_cast<char>(glyph.codePoint);
    }
    const engine::Rect area = text.canvasRect();
    const float left = area.x - clearance;
    const float right = area.max().x + clearance;
    const float bottom = area.y - clearance;
    const float top = area.max().y + clearance;
    const float middle = area.center().y;
    // The four corners and the middles of both sides, each moved outwards by the clearance. For a
    // text spanning 100 to 300 in x, the samples lie at 96 and 304.
    const std::array<engine::Vector2, 6> around{
        {{left, bottom}, {left, middle}, {left, top}, {right, bottom}, {right, middle}, {right, top}}};
    for (const engine::Vector2 point : around) {
      EXPECT_GT(brightnessAt(point), 2.4f) << "no bubble under (" << point.x << ", " << point.y << ")";
    }
  }

  // The order of these three is needed: the world is built on the backend's transport, and the
  // window on the world.
  HeldBackend backend;
  GameWorld world;
  game_world::RenderedWindow window{world, GetParam().width, GetParam().height};
};

TEST_P(TutorialBubbleTest, TheBoardLessonWrapsInsideItsBubbleAboveTheRewardPanel) {
  // The board's text is spliced in as raw JSON, so it must be a complete value. The lesson is long
  // enough to need several lines.
  const std::string firstBoard =
      R"({"SA":0,"GM":10,"gamesWon":0,"gameActions":[{"actionName":"new_game","board":)" + twoTileBoardText() +
      R"(,"gameID":5,"shuffleCost":0,"rookie":true,"tutorialLesson":"Match two free tiles with the same face. A tile is free when nothing lies on it and its left or right side is open."}]})";
  ASSERT_TRUE(game_world::startWithStatus(world, backend, firstBoard));
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  world.harness.advance(2);
  render("board-lesson");
  expectTextOnItsBubble("Canvas/Board/TutorialLesson/Lesson");
  EXPECT_FALSE(overlap(rectOf("Canvas/Board/TutorialLesson").canvasRect(), rectOf("Canvas/Board/RewardPanel").canvasRect()));
}

TEST_P(TutorialBubbleTest, TheWalletLessonWrapsInsideItsBubble) {
  ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText())));
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  // The board has just two tiles, so matching them finishes the game and makes the client ask for
  // endGame. That request is held until the test answers it.
  world.tapFirstTwoTiles();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("endGame"); }, 10));
  backend.answer("endGame", R"({"gameActions":[{"actionName":"collect_bitcoin","saBalance":3,"saReward":3},)"
                            R"({"actionName":"update_goal","goalName":"wallet","goalProgress":1,"goalTarget":3}]})");
  ASSERT_TRUE(world.runUntil([&] { return world.walletTutorialUp(); }, 10));
  render("wallet-lesson");
  expectTextOnItsBubble("Canvas/WalletTutorial/Bubble/Text");
  // The bubble's tail rises from its edge right under the piggy bank, and only there.
  const float piggyBankX = rectOf("Canvas/BalanceBar/PiggyBank").canvasRect().center().x;
  // Sampled 12 units above the bubble's top edge, where only the tail can be bright. The second
  // sample, 150 to the right at the same height, must be darker, which shows that the first did
  // not merely hit a light background.
  const float aboveTheBubble = rectOf("Canvas/WalletTutorial/Bubble").canvasRect().max().y + 12;
  EXPECT_GT(brightnessAt({piggyBankX, aboveTheBubble}), 2.4f) << "no pointer under the piggy bank";
  EXPECT_LT(brightnessAt({piggyBankX + 150, aboveTheBubble}), 2.4f) << "the pointer is not a pointer";
}

// Both sizes have the same 9:16 shape, so they differ in scale alone. The generated names, such as
// 540x960, use only letters and digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Window, TutorialBubbleTest, ::testing::Values(WindowSize{540, 960}, WindowSize{360, 640}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
