/*
 * Opens each side-mode scene alone, drives it by tapping objects named by path, and checks what
 * the player would see. ModeSceneRun does the setup: it loads one scene into its own harness and
 * offers lookups, taps and screenshots. Time passes only when a test asks the harness for it, so
 * each test taps, runs frames until a state is reached, then reads texts, visibility or component
 * fields. ThrowRestTest goes further and projects resting dice and coins onto the canvas to
 * compare them with the interface. CanvasController, FullScreenLock and QuizManager are reached
 * through static instances, which the loaded scene must have set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/Space/Transform3D.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/MeshViewport.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIInput.h"
#include "Scenes/FishScene.h"
#include "Scenes/ModeScenes.h"
#include "Source/Fish.h"
#include "Source/CoinsWrapper.h"
#include "Source/DiceWrapper.h"
#include "Source/FishGame.h"
#include "Source/GameBoard.h"
#include "Source/GameState.h"
#include "Source/MergeGrid.h"
#include "Source/QuizManager.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/FullScreenLock.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"
#include "Support/Screenshot.h"

namespace {

// One side-mode scene opened alone, as `mahjong --scene NAME` opens it, with the real sprites,
// fonts and renderer under the dummy video driver.
class ModeSceneRun {
 public:
  static constexpr int width = 540;
  static constexpr int height = 960;

  // The render facilities are provided before the scene loads. Loading is asynchronous, so two
  // frames run before the scene is looked up. Failures throw because GoogleTest's fatal assertions
  // cannot be used in a constructor; a throw here fails the test before any tap.
  explicit ModeSceneRun(std::string_view name) {
    engine::RenderFacilities::provide(harness.engine());
    engine::SceneManager& scenes = harness.engine().sceneManager();
    ModeScenes::registerAll(scenes);
    const auto buildIndex = ModeScenes::buildIndexOf(name);
    if (!buildIndex) throw std::invalid_argument("no scene " + std::string(name));
    scenes.loadSceneAsync(*buildIndex);
    harness.frames(2);
    scene = scenes.sceneByBuildIndex(*buildIndex);
    if (!scene) throw std::runtime_error("the scene did not load");
  }

  // Throws on an unknown path, so a renamed object fails with its path in the message. Hidden
  // objects must be found too, since shown() looks them up and returns false.
  engine::GameObject& object(std::string_view path) const {
    engine::GameObject* found = scene->find(path);
    if (!found) throw std::invalid_argument("no object " + std::string(path));
    return *found;
  }
  // A tap that returns null is recorded as a failure but does not stop the test. The frame that
  // follows lets the scene react before the caller's next check.
  void tap(std::string_view path) {
    EXPECT_NE(engine::platform<engine::UIInput>().clickObject(object(path)), nullptr) << path;
    harness.frames(1);
  }
  bool shown(std::string_view path) const { return object(path).activeInHierarchy(); }
  // Reads the static instance directly, so the opening test asserts that it is set before calling
  // this.
  bool locked() const { return FullScreenLock::instance->gameObject().activeSelf(); }
  std::string text(std::string_view path) const { return object(path).getComponent<engine::Text>()->text; }

  // Keeps the frame where MAHJONG_SCREENSHOT_DIR says, or in the test's folder.
  void render(const std::string& fileName) {
    // A fatal assertion leaves only this function; the calling test carries on after a failed
    // picture.
    engine::OffscreenRenderer renderer(width, height);
    const std::filesystem::path file = testing_support::renderShot(renderer, harness.engine(), temporary.path(), fileName);
    ASSERT_FALSE(file.empty());
    EXPECT_GT(std::filesystem::file_size(file), 0u);
  }

  // Declared first and so destroyed last. The scene pointer below owns nothing and is valid only
  // while this harness keeps the scene loaded.
  testing_support::Harness harness;
  testing_support::TemporaryFolder temporary;
  engine::Scene* scene = nullptr;
};

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const ModeScenes::Entry& entry : ModeScenes::all()) names.emplace_back(entry.name);
  return names;
}

class ModeSceneOpeningTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ModeSceneOpeningTest, OpensAloneWithItsOwnCanvasControllerAndLockAndDraws) {
  ModeSceneRun run(GetParam());
  ASSERT_TRUE(CanvasController::instance);
  EXPECT_EQ(&CanvasController::instance->gameObject().scene(), run.scene);
  ASSERT_TRUE(FullScreenLock::instance);
  EXPECT_FALSE(run.locked());
  run.render(GetParam() + ".png");
}

// GoogleTest accepts only letters, digits and underscores in these names, so hyphens are dropped:
// "dice-board" becomes "diceboard". Scene names must still differ once that is done.
INSTANTIATE_TEST_SUITE_P(Scenes, ModeSceneOpeningTest, ::testing::ValuesIn(sceneNames()), [](const auto& info) {
  std::string name;
  for (const char c : info.param) {
    if (c != '-') name += c;
  }
  return name;
});

TEST(ModeScenesTest, NamesOutsideTheListOpenNothing) {
  EXPECT_FALSE(ModeScenes::buildIndexOf("game"));
  EXPECT_FALSE(ModeScenes::buildIndexOf(""));
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"dice-board", "ring", "quiz", "fish", "word-wheel", "merge-grid",
                                                     "dice-table"}));
}

TEST(DiceBoardSceneTest, PlayBringsTheRollButtonWhichWalksTheRollAndTheVaultClosesAfterThreeChests) {
  ModeSceneRun run("dice-board");
  run.tap("Canvas/PlayGame");
  EXPECT_FALSE(run.shown("Canvas/PlayGame"));
  EXPECT_TRUE(run.shown("Canvas/BoardScreen/RollDice"));

  GameBoard& board = *run.object("Canvas/Board").getComponent<GameBoard>();
  run.tap("Canvas/BoardScreen/RollDice");
  // The dice tumble on the table first; the avatar walks once they rest.
  ASSERT_TRUE(run.harness.runUntil([&] { return board.playerMoving; }, 8));
  // The prefix "You rolled " is 11 characters long, so substr(11) leaves just the number: "You
  // rolled 7" gives 7. The board's position already equals the roll while the avatar is still
  // walking.
  const std::string rolled = run.text("Canvas/Roll");
  ASSERT_TRUE(rolled.starts_with("You rolled "));
  const int total = std::stoi(rolled.substr(11));
  EXPECT_EQ(board.currentPlayerPosition, total);
  ASSERT_TRUE(run.harness.runUntil([&] { return !board.playerMoving; }, 5));
  run.harness.frames(1);
  EXPECT_EQ(run.text("Canvas/Coins"), "10");
  run.harness.advance(0.5);
  run.render("dice-board-move.png");

  run.tap("Canvas/NavigationBar/Vault");
  EXPECT_TRUE(run.shown("Canvas/VaultScreen"));
  EXPECT_EQ(run.text("Canvas/VaultScreen/Title"), "Rival's Vault");
  for (const char* chest : {"Canvas/VaultScreen/Chest0", "Canvas/VaultScreen/Chest3", "Canvas/VaultScreen/Chest1"}) {
    run.tap(chest);
  }
  // Being shown requires every parent to be active, so this also proves that the vault is still
  // open just after the third chest. It closes only later, within the 1.1 that follows.
  EXPECT_TRUE(run.shown("Canvas/VaultScreen/Chest1/Open"));
  run.harness.advance(1.1);
  EXPECT_FALSE(run.shown("Canvas/VaultScreen"));
  EXPECT_FALSE(run.shown("Canvas/NavigationBar/Vault/Badge"));
}

// The second tap lands while the dice tumble and the third while the avatar walks. The long wait
// at the end gives a wrongly accepted throw time to finish, when it would show as a position other
// than the last roll or as more than 10 coins.
TEST(DiceBoardSceneTest, ATapWhileTheDiceTumbleThrowsNothingMore) {
  ModeSceneRun run("dice-board");
  run.tap("Canvas/PlayGame");
  GameBoard& board = *run.object("Canvas/Board").getComponent<GameBoard>();
  run.tap("Canvas/BoardScreen/RollDice");
  ASSERT_FALSE(board.playerMoving) << "the dice still tumble";
  run.tap("Canvas/BoardScreen/RollDice");
  ASSERT_TRUE(run.harness.runUntil([&] { return board.playerMoving; }, 8));
  run.tap("Canvas/BoardScreen/RollDice");
  ASSERT_TRUE(run.harness.runUntil([&] { return !board.playerMoving; }, 5));
  run.harness.advance(8);
  const std::string rolled = run.text("Canvas/Roll");
  ASSERT_TRUE(rolled.starts_with("You rolled "));
  EXPECT_EQ(board.currentPlayerPosition, std::stoi(rolled.substr(11)));
  EXPECT_FALSE(board.playerMoving);
  EXPECT_EQ(run.text("Canvas/Coins"), "10") << "one throw, one move";
}

TEST(RingSceneTest, TheRollButtonSpendsARollAndMovesTheAvatarToItsCell) {
  ModeSceneRun run("ring");
  run.tap("Canvas/RollDice");
  GameState& state = *run.object("Canvas").getComponent<GameState>();
  // The counter starts at 50 and changes only some time after the tap, so waiting for a different
  // text marks the moment the roll has been applied.
  ASSERT_TRUE(run.harness.runUntil([&] { return run.text("Canvas/DiceTop") != "50"; }, 8));
  EXPECT_EQ(run.text("Canvas/DiceTop"), "49");
  EXPECT_EQ(run.text("Canvas/DiceBottom"), "49");
  EXPECT_GE(state.playerPosition, 2);
  EXPECT_LE(state.playerPosition, 11);
  EXPECT_EQ(run.text("Canvas/Roll"), "You rolled " + std::to_string(state.playerPosition));
  run.harness.advance(2);
  EXPECT_EQ(state.playerAvatar->rt->anchoredPosition,
            state.playerAvatar->boardPositionToScreenPosition(state.playerPosition).xy());
}

TEST(RingSceneTest, ATapWhileTheDiceTumbleSpendsNoRoll) {
  ModeSceneRun run("ring");
  GameState& state = *run.object("Canvas").getComponent<GameState>();
  run.tap("Canvas/RollDice");
  run.tap("Canvas/RollDice");
  ASSERT_TRUE(run.harness.runUntil([&] { return run.text("Canvas/DiceTop") != "50"; }, 8));
  // Waits long enough for a second throw to play out, so a wrongly accepted tap would bring the
  // count down to 48 or move the avatar past the last roll.
  run.harness.advance(8);
  EXPECT_EQ(state.dice, 49);
  EXPECT_EQ(run.text("Canvas/DiceTop"), "49");
  EXPECT_EQ(state.playerPosition, state.lastDiceRoll);
  EXPECT_EQ(state.playerAvatar->rt->anchoredPosition,
            state.playerAvatar->boardPositionToScreenPosition(state.playerPosition).xy());
}

// Where the thrown dice and coins come to rest, on the canvas, as the view draws them.
struct ThrowCase {
  std::string name;
  std::string scene;
  // Taps that start the throw, in order.
  std::vector<std::string> taps;
  // What the rest must lie inside, and what it must stay clear of.
  std::string playArea;
  std::vector<std::string> clearOf;
};

class ThrowRestTest : public ::testing::TestWithParam<ThrowCase> {
 protected:
  // The canvas box of every die and coin on the table, once they rest.
  static std::vector<engine::Rect> restingBoxes(const ModeSceneRun& run) {
    const auto& view = *run.scene->findComponent<engine::MeshViewport>();
    std::vector<engine::Rect> boxes;
    // Projects the eight corners of a box around the object's position and keeps the smallest
    // canvas rectangle that holds them. Corners are needed because perspective makes near edges
    // look larger, so the centre and a fixed size would not give the drawn extent. Inactive
    // replays are left out, as they take no part in the throw.
    const auto box = [&](const engine::GameObject& replay, engine::Vector3 half) {
      if (!replay.activeInHierarchy()) return;
      const engine::Vector3 centre = engine::Transform3D::of(replay)->position();
      // The limits start far outside the canvas and inverted, so the first projected corner
      // replaces all four.
      float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
      for (const float dx : {-half.x, half.x}) {
        for (const float dy : {-half.y, half.y}) {
          for (const float dz : {-half.z, half.z}) {
            const auto point = view.canvasPointOf({centre.x + dx, centre.y + dy, centre.z + dz});
            if (!point) continue;
            left = std::min(left, point->x);
            right = std::max(right, point->x);
            bottom = std::min(bottom, point->y);
            top = std::max(top, point->y);
          }
        }
      }
      boxes.push_back({left, bottom, right - left, top - bottom});
    };
    const engine::GameObject& dice = *run.scene->find("Dice");
    for (std::size_t i = 0; i < dice.childCount(); ++i) box(dice.child(i), {0.5f, 0.5f, 0.5f});
    const engine::GameObject& coins = *run.scene->find("Coins");
    // A coin is taken as lying flat: 1 across and 0.12 thick, against the die's cube of side 1.
    for (std::size_t i = 0; i < coins.childCount(); ++i) box(coins.child(i), {0.5f, 0.06f, 0.5f});
    return boxes;
  }
};

// Edges may touch: an inner box that ends exactly on the outer edge still counts as inside.
bool within(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
}

// Strict comparisons mean that boxes sharing only an edge do not overlap: spans 0 to 10 and 10 to
// 20 are apart.
bool overlapping(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

TEST_P(ThrowRestTest, TheDiceAndCoinsRestInThePlayAreaClearOfTheCounters) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    ModeSceneRun run(GetParam().scene);
    // Seeding after the scene has loaded keeps random draws made during loading from shifting the
    // sequence that the throw starts from.
    engine::Random::shared().seed(seed);
    for (const std::string& path : GetParam().taps) run.tap(path);
    // Both simulations are checked because the same test serves throws of dice and throws of
    // coins.
    const auto resting = [&] {
      return !run.scene->findComponent<DiceWrapper>()->simulationPlaying() &&
             !run.scene->findComponent<CoinsWrapper>()->simulationPlaying();
    };
    ASSERT_TRUE(run.harness.runUntil(resting, 10));
    const std::vector<engine::Rect> boxes = restingBoxes(run);
    // With no boxes the loop below would check nothing and the test would pass.
    ASSERT_FALSE(boxes.empty());
    const engine::Rect area = engine::RectTransform::of(run.object(GetParam().playArea))->canvasRect();
    for (const engine::Rect& box : boxes) {
      EXPECT_TRUE(within(area, box)) << "seed " << seed << ": a throw rests at (" << box.x << ", " << box.y << ") "
                                     << box.width << " x " << box.height << " outside " << GetParam().playArea;
      for (const std::string& counter : GetParam().clearOf) {
        const engine::Rect covered = engine::RectTransform::of(run.object(counter))->canvasRect();
        EXPECT_FALSE(overlapping(box, covered)) << "seed " << seed << ": a throw rests on " << counter;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ThrowRestTest,
    ::testing::Values(
        ThrowCase{"diceBoard", "dice-board", {"Canvas/PlayGame", "Canvas/BoardScreen/RollDice"}, "Canvas/Board",
                  {"Canvas/Stars", "Canvas/StarsCaption", "Canvas/Coins", "Canvas/Saved", "Canvas/Collected"}},
        ThrowCase{"ring", "ring", {"Canvas/RollDice"}, "Canvas/Ring", {"Canvas/DiceTop", "Canvas/DiceBottom"}},
        ThrowCase{"tableSum", "dice-table", {"Canvas/SumButton"}, "Canvas/View", {"Canvas/Caption"}},
        ThrowCase{"tableSixes", "dice-table", {"Canvas/WinnersButton"}, "Canvas/View", {"Canvas/Caption"}},
        ThrowCase{"tableCoins", "dice-table", {"Canvas/CoinsButton"}, "Canvas/View", {"Canvas/Caption"}}),
    [](const auto& info) { return info.param.name; });

// The card's body starts 10 of its sprite's 256 pixels in from each side; a figure keeps clear of it.
TEST(QuizSceneTest, TheTicketsFiguresStayInsideItsCard) {
  ModeSceneRun run("quiz");
  const engine::Rect card = engine::RectTransform::of(run.object("Canvas/Ticket"))->canvasRect();
  // Scales the sprite's 10-pixel inset to the card's size on the canvas and adds a margin of 16: a
  // card 512 wide gives 20 + 16 = 36.
  const float edge = card.width * 10 / 256 + 16;
  for (const char* figure : {"Canvas/Ticket/Prize", "Canvas/Ticket/EntryFee", "Canvas/Ticket/Players"}) {
    const engine::Text& text = *run.object(figure).getComponent<engine::Text>();
    const engine::RectTransform& rect = *engine::RectTransform::of(text.gameObject());
    ASSERT_FALSE(text.layout().glyphs().empty()) << figure;
    // Measures the glyphs rather than the text's rectangle, since letters can run past the
    // rectangle that holds them. Their boxes are local and must be converted before they are
    // compared with the card.
    for (const engine::TextLayout::Glyph& glyph : text.layout().glyphs()) {
      const float left = rect.localToCanvasPoint(glyph.box.min()).x;
      const float right = rect.localToCanvasPoint(glyph.box.max()).x;
      EXPECT_GE(left, card.x + edge) << figure << " \"" << text.text << "\"";
      EXPECT_LE(right, card.max().x - edge) << figure << " \"" << text.text << "\"";
    }
  }
}

TEST(QuizSceneTest, TheTicketLeadsThroughTheAdvertToAQuestionWhoseAnswerIsRevealedAndTheLockLowered) {
  ModeSceneRun run("quiz");
  run.tap("Canvas/Ticket/Start");
  EXPECT_TRUE(run.shown("Canvas/AdvertPopup"));
  EXPECT_FALSE(run.shown("Canvas/AdvertPopup/Panel/Close"));
  run.harness.advance(0.2);
  run.tap("Canvas/AdvertPopup/Panel/Close");
  EXPECT_FALSE(run.shown("Canvas/AdvertPopup"));
  ASSERT_TRUE(run.shown("Canvas/Quiz"));
  QuizManager& quiz = *QuizManager::instance;
  // Fails only when both texts are empty; either one alone is enough to show that a question was
  // loaded.
  EXPECT_FALSE(quiz.questionText->text.empty() && quiz.answerAText->text.empty());
  run.harness.advance(2.5);
  run.render("quiz-question.png");

  // The lock must rise with the tap itself, before the answer is revealed. The tap is on Answer2
  // but the button that turns green is number 0, so the result is the runner-up panel and not
  // first place. The quiz then closes by itself and takes the lock down with it.
  run.tap("Canvas/Quiz/Answer2");
  EXPECT_TRUE(run.locked());
  run.harness.advance(1.05);
  EXPECT_EQ(quiz.answerButtons[0]->sprite->name(), "button_green");
  EXPECT_FALSE(run.shown("Canvas/Quiz/LowerPanel")) << "the footer still asks for an answer";
  EXPECT_TRUE(run.shown("Canvas/Quiz/RunnerUp"));
  EXPECT_FALSE(run.shown("Canvas/Quiz/FirstPlace"));
  run.harness.advance(2);
  EXPECT_FALSE(run.shown("Canvas/Quiz"));
  EXPECT_FALSE(run.locked());
}

TEST(FishSceneTest, FeedingGrowsThePlayersScoreAndEatsTheFishItPasses) {
  ModeSceneRun run("fish");
  FishGame& game = *run.object("Canvas").getComponent<FishGame>();
  for (int feeding = 0; feeding < 3; ++feeding) run.tap("Canvas/Feed");
  EXPECT_EQ(game.playerFish->score, 3 * FishScene::feedScore);
  EXPECT_EQ(run.text("Canvas/PlayerFish/Score"), std::to_string(3 * FishScene::feedScore));
  for (const auto& opponent : game.opponents) {
    // An opponent whose score equals the player's stays in play; only those strictly below it have
    // been eaten.
    EXPECT_EQ(opponent->gameObject().activeSelf(), opponent->score >= 3 * FishScene::feedScore) << opponent->score;
  }
}

TEST(WordWheelSceneTest, NewLettersDealAFreshRingOfSeven) {
  ModeSceneRun run("word-wheel");
  const engine::GameObject& wheel = run.object("Canvas/Wheel");
  EXPECT_EQ(wheel.childCount(), 7u);
  run.tap("Canvas/NewLetters");
  // Still seven one frame after the tap, so the old letters must be gone by then and not merely
  // joined by new ones, which would make fourteen.
  EXPECT_EQ(wheel.childCount(), 7u);
}

TEST(MergeGridSceneTest, FillsEverySlotOfTheGrid) {
  ModeSceneRun run("merge-grid");
  const MergeGrid& grid = *run.object("Canvas").getComponent<MergeGrid>();
  for (const auto& column : grid.mergeItems) {
    // Each slot must hold an item as soon as the scene has opened, with no tap needed to fill the
    // grid.
    for (const auto& item : column) EXPECT_TRUE(item);
  }
}

}  // namespace
