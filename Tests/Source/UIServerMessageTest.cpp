/*
 * Checks the server message popup by calling it directly and reading its texts, buttons and icon,
 * with counters showing which action ran. A message holds the popup until it is accepted or
 * cancelled: a plain message shown meanwhile is dropped, while one with callbacks keeps the texts
 * but replaces the buttons and actions. Closing has to forget the actions, so that they cannot run
 * for a later message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Source/UI/UIServerMessage.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;

class UIServerMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sprites = std::make_shared<engine::SpriteLibrary>();
    // The popup looks its icon up by name, so the library is provided before the scene is built
    // and holds just this one sprite.
    sprites->add(std::make_shared<engine::Sprite>(engine::Sprite::solid("qvn_logo", 4, 4, 255, 0, 0)));
    harness.engine().provide(sprites);
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      popup = &GameSceneBuilder::buildServerMessage(canvas);
    });
    // Called by hand because this scene contains only the popup; the tests rely on it being hidden
    // and registered as the instance afterwards.
    popup->BootstrapStartup();
  }

  bool acceptShown() const { return popup->acceptButton->activeSelf(); }
  bool cancelShown() const { return popup->cancelButton->activeSelf(); }
  bool iconShown() const { return popup->icon->gameObject().activeSelf(); }

  testing_support::Harness harness;
  UIServerMessage* popup = nullptr;
  int accepted = 0;
  int cancelled = 0;
  std::function<void()> onAccept = [this] { ++accepted; };
  std::function<void()> onCancel = [this] { ++cancelled; };
};

TEST_F(UIServerMessageTest, StartsHiddenAndTheFirstMessageWins) {
  EXPECT_EQ(UIServerMessage::instance.get(), popup);
  EXPECT_FALSE(popup->isShowing());

  popup->show("Rewards", "Finish the level", "Okay", "qvn_logo");
  // Ignored completely, since the first message is still up: neither the texts nor the missing
  // accept caption take effect.
  popup->show("Other", "Later message", std::nullopt);

  EXPECT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->titleText->text, "Rewards");
  EXPECT_EQ(popup->messageText->text, "Finish the level");
  EXPECT_EQ(popup->acceptText->text, "Okay");
  EXPECT_TRUE(acceptShown());
  EXPECT_TRUE(iconShown());
  EXPECT_EQ(popup->icon->sprite->name(), "qvn_logo");
}

TEST_F(UIServerMessageTest, AcceptCaptionAndIconDecideWhatShows) {
  // No caption means no accept button, and a sprite name the library does not know hides the icon.
  popup->show("t", "m", std::nullopt, "no_such_sprite");
  EXPECT_FALSE(acceptShown());
  EXPECT_FALSE(iconShown());
  // Accepting works even with the button hidden, and it is needed here, because the next message
  // would be ignored while this one is up.
  popup->accept();

  popup->show("t", "m", "Okay");
  EXPECT_TRUE(acceptShown());
  EXPECT_FALSE(iconShown());
}

TEST_F(UIServerMessageTest, AcceptRunsItsActionOnceAndALaterPlainMessageRunsNothing) {
  popup->showWithCallback("Oops!", "Couldn't connect", "Retry", onAccept);
  EXPECT_FALSE(cancelShown());
  popup->accept();
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(accepted, 1);

  // Goes through the same accept path as before; the counter would reach 2 if the earlier action
  // had been kept.
  popup->show("Rewards", "m", "Okay");
  popup->accept();
  EXPECT_EQ(accepted, 1);
}

TEST_F(UIServerMessageTest, CancelRunsOnlyTheCancelActionAndLeavesNothingForTheNextMessage) {
  popup->showWithCallback("Oops!", "m", "Retry", onAccept, onCancel);
  EXPECT_TRUE(cancelShown());
  popup->cancel();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(accepted, 0);

  popup->show("News", "from the server", "Okay");
  EXPECT_FALSE(cancelShown());
  popup->accept();
  EXPECT_EQ(accepted, 0);
}

TEST_F(UIServerMessageTest, ShowWithCallbackWhileUpKeepsTheTextsButTakesOverTheButtons) {
  popup->show("News", "from the server", "Okay");
  popup->showWithCallback("Oops!", "m", "Retry", onAccept, onCancel);
  EXPECT_EQ(popup->titleText->text, "News");
  EXPECT_TRUE(cancelShown());

  // Leaving out the cancel action takes the button away again, so the latest call decides, not the
  // sum of the calls.
  popup->showWithCallback("Oops!", "m", "Retry", onAccept);
  EXPECT_FALSE(cancelShown());
  popup->accept();
  EXPECT_EQ(accepted, 1);
}

TEST_F(UIServerMessageTest, AnActionThatOpensTheNextPopupKeepsThatPopupsActions) {
  int retries = 0;
  // Captures itself by reference so that each retry can hand the same action to the next popup.
  std::function<void()> retry = [&] {
    ++retries;
    popup->showWithCallback("Oops!", "still offline", "Retry", retry, onCancel);
  };
  popup->showWithCallback("Oops!", "offline", "Retry", retry, onCancel);
  popup->accept();
  // Fails if accept() hides the popup or clears its actions after running the action, because that
  // would wipe out what the action has just set up.
  EXPECT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->messageText->text, "still offline");
  EXPECT_TRUE(cancelShown());

  popup->accept();
  EXPECT_EQ(retries, 2);
  popup->cancel();
  // The cancel action given by the reopened popup is still there after two retries, and it runs
  // once.
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(popup->isShowing());
}

}  // namespace
