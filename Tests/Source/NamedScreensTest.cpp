/*
 * Builds a small canvas with a board screen, a vault, a play screen and a navigation bar in code,
 * then calls the components directly and checks the object flags, counters and texts they change.
 * NamedScreens holds the harness and plain pointers into the scene, and each test makes its own,
 * so no opened chest or shown screen carries over. Screens are reached through the fields of
 * CanvasController, which is why the fixture fills those in while it builds the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Source/NavigationBar.h"
#include "Source/NavigationButton.h"
#include "Source/NotificationBadge.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/UIScreen.h"
#include "Source/UI/UIScreenPlay.h"
#include "Source/UI/UIScreenVault.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

// Stands in for the board screen and counts how often it is shown, which tells whether the vault
// has sent the player back and how many times.
class CountingScreen : public UIScreen {
 public:
  void onShow() override { ++shows; }
  int shows = 0;
};

// A canvas with the board screen, the vault, the play screen and a bar of one button.
class NamedScreens {
 public:
  // The screens start inactive, so a screen found active later was shown by the code under test.
  // The pointers stay valid as long as the harness keeps the scene.
  NamedScreens() {
    harness.loadScene([this](engine::Scene& scene) {
      GameObject& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      auto& controller = canvas.addComponent<CanvasController>();
      board = &ui::createRect(canvas, "Board").gameObject().addComponent<CountingScreen>();
      board->gameObject().setActive(false);
      controller.boardScreen = board;
      vault = &buildVault(canvas);
      controller.vaultScreen = vault;
      play = &buildPlay(canvas);
      auto& bar = ui::createRect(canvas, "Bar").gameObject().addComponent<NavigationBar>();
      button = &ui::createRect(bar.gameObject(), "Button").gameObject().addComponent<NavigationButton>();
      button->iconRT = ui::createRect(button->gameObject(), "Icon", engine::Anchors::center(), {80, 80}, {0, 12});
      bar.navigationButtons.push_back(button);
    });
  }

  // A chest is a pair of objects of which exactly one may be active; both or neither active fails
  // with the number of the chest. Call it after the vault was shown, because the fixture leaves
  // both objects of a pair active.
  int openCount() const {
    int open = 0;
    for (int i = 0; i < UIScreenVault::chestCount; ++i) {
      const bool isOpen = vault->chestOpenObjects[i]->activeSelf();
      EXPECT_NE(isOpen, vault->chestClosedObjects[i]->activeSelf()) << "chest " << i;
      open += isOpen;
    }
    return open;
  }

  testing_support::Harness harness;
  CountingScreen* board = nullptr;
  UIScreenVault* vault = nullptr;
  UIScreenPlay* play = nullptr;
  NavigationButton* button = nullptr;

 private:
  // The two lists are filled side by side, so index i means the same chest in both.
  static UIScreenVault& buildVault(GameObject& canvas) {
    GameObject& object = ui::createRect(canvas, "Vault").gameObject();
    auto& made = object.addComponent<UIScreenVault>();
    for (int i = 0; i < UIScreenVault::chestCount; ++i) {
      made.chestClosedObjects.push_back(ui::createRect(object, "Closed" + std::to_string(i)).gameObject());
      made.chestOpenObjects.push_back(ui::createRect(object, "Open" + std::to_string(i)).gameObject());
    }
    made.rivalPlayerText = ui::createText(object, "Title", "");
    object.setActive(false);
    return made;
  }
  // The roll button starts hidden beside a visible play button, the state that show() swaps and
  // hide() restores.
  static UIScreenPlay& buildPlay(GameObject& canvas) {
    GameObject& object = ui::createRect(canvas, "Play").gameObject();
    auto& made = object.addComponent<UIScreenPlay>();
    made.playGameButton = ui::createRect(object, "PlayGame").gameObject();
    made.rollDiceButton = ui::createRect(object, "RollDice").gameObject();
    made.rollDiceButton->setActive(false);
    object.setActive(false);
    return made;
  }
};

TEST(UIScreenPlayTest, ThePopPeaksNearOnePointOFiveAndRestsAtOneWithinAQuarterSecond) {
  NamedScreens screens;
  UIScreenPlay& play = *screens.play;
  play.show();
  EXPECT_FALSE(play.playGameButton->activeSelf());
  EXPECT_TRUE(play.rollDiceButton->activeSelf());

  // Fifteen frames make up the quarter second. The scale is sampled once a frame and may miss the
  // exact top of the curve, hence the tolerance of 0.01 on the peak.
  float peak = 0;
  for (int frame = 0; frame < 15; ++frame) {
    screens.harness.frames(1);
    peak = std::max(peak, engine::RectTransform::of(*play.rollDiceButton)->localScale.x);
  }
  EXPECT_NEAR(peak, 1.05f, 0.01f);
  EXPECT_FLOAT_EQ(engine::RectTransform::of(*play.rollDiceButton)->localScale.x, 1);
  // The handle of the animation is empty once the pop has finished.
  EXPECT_FALSE(play.dicePop);

  play.hide();
  EXPECT_TRUE(play.playGameButton->activeSelf());
  EXPECT_FALSE(play.rollDiceButton->activeSelf());
}

// The chest numbers are opened in the order given; opened counts those that really changed, and
// backToBoard says whether the board was shown.
struct ChestCase {
  std::string name;
  std::vector<int> chests;
  int opened;
  bool backToBoard;
};

class UIScreenVaultTest : public ::testing::TestWithParam<ChestCase> {};

TEST_P(UIScreenVaultTest, OpensEachChestOnceAndLeavesForTheBoardOnTheThird) {
  NamedScreens screens;
  screens.vault->show();
  for (const int chest : GetParam().chests) screens.vault->openChest(chest);
  EXPECT_EQ(screens.vault->openedChestCount, GetParam().opened);
  EXPECT_EQ(screens.openCount(), GetParam().opened);
  EXPECT_EQ(screens.board->shows, GetParam().backToBoard ? 1 : 0);
  // No frame has run since the last chest, so the vault itself is still active even where the
  // board has already been shown.
  EXPECT_TRUE(screens.vault->gameObject().activeSelf());
}

// Valid chest numbers run from 0 to 3, so -1 and 4 lie just outside and must change nothing. A
// repeated number counts once, which keeps {2, 2} at one opened chest.
const ChestCase chestCases[] = {
    {"ThreeDistinctChests", {0, 1, 3}, 3, true},
    {"TheSameChestTwice", {2, 2}, 1, false},
    {"BelowTheFirstChest", {-1}, 0, false},
    {"PastTheLastChest", {4}, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Chests, UIScreenVaultTest, ::testing::ValuesIn(chestCases),
                         [](const auto& info) { return info.param.name; });

TEST(UIScreenVaultVisitTest, ShowingTheVaultAgainClosesEveryChest) {
  NamedScreens screens;
  screens.vault->show();
  for (const int chest : {0, 1, 2, 3}) screens.vault->openChest(chest);
  // Chests 0 and 1 do not show the board, while the third and the fourth opening each do, which
  // gives two.
  EXPECT_EQ(screens.board->shows, 2);
  screens.vault->show();
  EXPECT_EQ(screens.openCount(), 0);
  EXPECT_EQ(screens.vault->openedChestCount, 0);
}

TEST(UIScreenVaultVisitTest, TheTitleNamesTheRival) {
  NamedScreens screens;
  screens.vault->setRivalPlayerName("Ann");
  EXPECT_EQ(screens.vault->rivalPlayerText->text, "Ann's Vault");
  // An empty name is not treated specially: the suffix is appended all the same.
  screens.vault->setRivalPlayerName("");
  EXPECT_EQ(screens.vault->rivalPlayerText->text, "'s Vault");
}

TEST(NavigationButtonTest, SwitchesByRegistryKeyOnly) {
  NamedScreens screens;
  // Raising the icon moves it 30 units up from where it was built.
  EXPECT_FLOAT_EQ(screens.button->raisedPosition.y, screens.button->originalPosition.y + 30);
  // The key is "raid", not the name of the screen, so "vault" matches nothing and leaves the
  // screen hidden.
  screens.button->press("vault");
  EXPECT_FALSE(screens.vault->gameObject().activeSelf());
  screens.button->press("raid");
  EXPECT_TRUE(screens.vault->gameObject().activeSelf());
}

TEST(NotificationBadgeTest, HidesAtZeroAndShowsNegativeNumbers) {
  NamedScreens screens;
  // The badge hangs under the vault, which is inactive here, so the checks read the badge's own
  // flag and not its visibility in the hierarchy.
  GameObject& object = ui::createRect(screens.vault->gameObject(), "Badge").gameObject();
  auto& badge = object.addComponent<NotificationBadge>();
  badge.valueText = ui::createText(object, "Value", "");
  badge.setValue(0);
  EXPECT_FALSE(object.activeSelf());
  // Only zero hides the badge; a negative number is shown with its sign.
  badge.setValue(-2);
  EXPECT_TRUE(object.activeSelf());
  EXPECT_EQ(badge.valueText->text, "-2");
}

}  // namespace
