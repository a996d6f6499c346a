#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIInput.h"
#include "Scenes/FishScene.h"
#include "Scenes/ModeScenes.h"
#include "Source/Fish.h"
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

  engine::GameObject& object(std::string_view path) const {
    engine::GameObject* found = scene->find(path);
    if (!found) throw std::invalid_argument("no object " + std::string(path));
    return *found;
  }
  void tap(std::string_view path) {
    EXPECT_NE(engine::platform<engine::UIInput>().clickObject(object(path)), nullptr) << path;
    harness.frames(1);
  }
  bool shown(std::string_view path) const { return object(path).activeInHierarchy(); }
  bool locked() const { return FullScreenLock::instance->gameObject().activeSelf(); }
  std::string text(std::string_view path) const { return object(path).getComponent<engine::Text>()->text; }

  // Keeps the frame where MAHJONG_SCREENSHOT_DIR says, or in the test's folder.
  void render(const std::string& fileName) {
    engine::OffscreenRenderer renderer(width, height);
    const std::filesystem::path file = testing_support::renderShot(renderer, harness.engine(), temporary.path(), fileName);
    ASSERT_FALSE(file.empty());
    EXPECT_GT(std::filesystem::file_size(file), 0u);
  }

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
  EXPECT_TRUE(run.shown("Canvas/VaultScreen/Chest1/Open"));
  run.harness.advance(1.1);
  EXPECT_FALSE(run.shown("Canvas/VaultScreen"));
  EXPECT_FALSE(run.shown("Canvas/NavigationBar/Vault/Badge"));
}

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
  ASSERT_TRUE(run.harness.runUntil([&] { return run.text("Canvas/DiceTop") != "50"; }, 8));
  EXPECT_EQ(run.text("Canvas/DiceTop"), "49");
  EXPECT_EQ(run.text("Canvas/DiceBottom"), "49");
  EXPECT_GE(state.playerPosition, 2);
  EXPECT_LE(state.playerPosition, 11);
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
  run.harness.advance(8);
  EXPECT_EQ(state.dice, 49);
  EXPECT_EQ(run.text("Canvas/DiceTop"), "49");
  EXPECT_EQ(state.playerPosition, state.lastDiceRoll);
  EXPECT_EQ(state.playerAvatar->rt->anchoredPosition,
            state.playerAvatar->boardPositionToScreenPosition(state.playerPosition).xy());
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
  EXPECT_FALSE(quiz.questionText->text.empty() && quiz.answerAText->text.empty());
  run.harness.advance(2.5);
  run.render("quiz-question.png");

  run.tap("Canvas/Quiz/Answer2");
  EXPECT_TRUE(run.locked());
  run.harness.advance(1.05);
  EXPECT_EQ(quiz.answerButtons[0]->sprite->name(), "button_green");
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
    EXPECT_EQ(opponent->gameObject().activeSelf(), opponent->score >= 3 * FishScene::feedScore) << opponent->score;
  }
}

TEST(WordWheelSceneTest, NewLettersDealAFreshRingOfSeven) {
  ModeSceneRun run("word-wheel");
  const engine::GameObject& wheel = run.object("Canvas/Wheel");
  EXPECT_EQ(wheel.childCount(), 7u);
  run.tap("Canvas/NewLetters");
  EXPECT_EQ(wheel.childCount(), 7u);
}

TEST(MergeGridSceneTest, FillsEverySlotOfTheGrid) {
  ModeSceneRun run("merge-grid");
  const MergeGrid& grid = *run.object("Canvas").getComponent<MergeGrid>();
  for (const auto& column : grid.mergeItems) {
    for (const auto& item : column) EXPECT_TRUE(item);
  }
}

}  // namespace
