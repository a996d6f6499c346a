/*
 * Checks the full-screen lock against a real scene: a button, then a stretched image that carries
 * the lock, on one canvas. The fixture counts the button's clicks, and its taps go through UIInput
 * at a point on the canvas, so a tap the lock swallows shows as a count that stays put. The tests
 * switch the lock with show and hide and read back its activity, spinner objects and image colour.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Engine/UI/UIInput.h"
#include "Source/UI/FullScreenLock.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;

constexpr engine::Color sceneColor{0.1f, 0.2f, 0.3f, 0.6f};

class FullScreenLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      button = &ui::createButton(canvas, "Button", nullptr, "Play");
      auto& background = ui::createImage(canvas, "FullScreenLock", nullptr, engine::Anchors::stretch(), {});
      background.color = sceneColor;
      lock = &background.gameObject().addComponent<FullScreenLock>();
      lock->bgImage = background;
      lock->waitSpinner = ui::createRect(background.gameObject(), "Spinner").gameObject();
      lock->waitSpinnerText = ui::createText(background.gameObject(), "SpinnerText", "Please wait").gameObject();
    });
    subscription = button->onClick.subscribe([this] { ++clicks; });
  }

  bool isUp() const { return lock->gameObject().activeSelf(); }
  bool spinnerShown() const { return lock->waitSpinner->activeSelf() && lock->waitSpinnerText->activeSelf(); }
  engine::Color color() const { return lock->bgImage->color; }
  // Taps whatever lies at the button's centre instead of calling the button, so the lock gets its
  // chance to take the tap.
  void tapButton() {
    engine::platform<engine::UIInput>().click(engine::RectTransform::of(button->gameObject())->canvasCenter());
  }

  // Declared first and so destroyed last: the subscription goes before the harness whose scene
  // holds the button.
  testing_support::Harness harness;
  FullScreenLock* lock = nullptr;
  engine::Button* button = nullptr;
  engine::Subscription subscription;
  int clicks = 0;
};

TEST_F(FullScreenLockTest, WakesHiddenAsTheInstanceWithTheScenesColour) {
  EXPECT_EQ(FullScreenLock::instance.get(), lock);
  EXPECT_FALSE(isUp());
  EXPECT_EQ(lock->bgColor, sceneColor);
  tapButton();
  EXPECT_EQ(clicks, 1);
}

TEST_F(FullScreenLockTest, EachShowAppliesTheLookOfItsFlag) {
  lock->show(true);
  EXPECT_TRUE(isUp());
  EXPECT_TRUE(spinnerShown());
  EXPECT_EQ(color(), sceneColor);

  lock->show(false);
  EXPECT_TRUE(isUp());
  // Checked one by one, since a false spinnerShown() would also pass with just one of the two
  // hidden.
  EXPECT_FALSE(lock->waitSpinner->activeSelf());
  EXPECT_FALSE(lock->waitSpinnerText->activeSelf());
  EXPECT_EQ(color(), (engine::Color{0, 0, 0, 3.0f / 255.0f}));

  // The call before overwrote the image's colour, so this one passes only if the scene's colour
  // was kept elsewhere.
  lock->show(true);
  EXPECT_EQ(color(), sceneColor);
  EXPECT_TRUE(spinnerShown());
}

TEST_F(FullScreenLockTest, TakesEveryTapWhileUpAndOneHideEndsAnyNumberOfShows) {
  lock->show(false);
  lock->show(true);
  tapButton();
  EXPECT_EQ(clicks, 0);

  lock->hide();
  EXPECT_FALSE(isUp());
  // Hiding leaves the flag of the last show, here true, as it was.
  EXPECT_TRUE(lock->showWaitSpinner);
  tapButton();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
