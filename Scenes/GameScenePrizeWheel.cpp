/*
 * Builds the prize wheel popup and the icon on the main canvas that goes with it. The popup stacks
 * a turning face with its prizes, a blurred copy, a winning segment and a fixed pointer, and hands
 * the parts to the wheel component. The icon joins a button, a countdown and a sliding component
 * on one object. The link step connects the finished pieces, so it comes after both build steps.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/Bootstrap.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/SlidingUI.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIPrizeWheelIcon.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

constexpr float wheelSize = 860;
constexpr Vector2 wheelPosition{0, 60};
// Along a spoke the 96 high icon spans 252 to 348 and the 80 high amount 165 to 245, so they don't
// touch and both stay inside the wheel's radius of 430.
constexpr float prizeIconRadius = 300;
constexpr float prizeAmountRadius = 205;
constexpr Color amountInk{1, 1, 1, 1};
// Right of the goal meter, just under the balance bar.
constexpr Vector2 iconPosition{-110, -GameSceneBuilder::balanceBarHeight - 95};
// Same height as the shown position, so the icon slides sideways; at 200 past the right edge its
// whole width of 150 is off the canvas.
constexpr Vector2 iconHiddenPosition{200, -GameSceneBuilder::balanceBarHeight - 95};
// Below the icon and its countdown, so that it covers neither.
constexpr Vector2 closePosition{-90, -GameSceneBuilder::balanceBarHeight - 275};

// A point on the wheel at the given distance from its centre, a number of degrees clockwise
// from the top, where the wheel's turn of that many degrees brings it under the pointer.
Vector2 onWheel(float radius, float clockwiseDegrees) {
  // Sine gives x and cosine y because the angle starts at the top and not at the right: radius 300
  // gives {0, 300} at 0 degrees and about {300, 0} at 90.
  const float radians = clockwiseDegrees * std::numbers::pi_v<float> / 180;
  return {radius * std::sin(radians), radius * std::cos(radians)};
}

// Index i stands for the segment centred i steps clockwise from the top, for icons and amounts
// alike. Both are children of the face, so turning the face carries them along.
void segments(UIPrizeWheel& wheel, GameObject& face) {
  for (int i = 0; i < UIPrizeWheel::segmentCount; ++i) {
    const float degrees = static_cast<float>(i) * UIPrizeWheel::segmentDegrees;
    engine::Image& icon = SceneWidgets::decoration(face, "PrizeIcon" + std::to_string(i), SceneWidgets::sprite("gem"),
                                                   {96, 96}, onWheel(prizeIconRadius, degrees));
    icon.preserveAspect = true;
    // The minus turns the icon clockwise by its place on the wheel, so its top points outwards and
    // it stands upright once it reaches the pointer.
    engine::RectTransform::of(icon.gameObject())->localRotation = -degrees;
    wheel.prizeIcons[i] = icon;
    engine::Text& amount = SceneWidgets::label(face, "PrizeAmount" + std::to_string(i), "", 56, amountInk, {180, 80},
                                               onWheel(prizeAmountRadius, degrees));
    engine::RectTransform::of(amount.gameObject())->localRotation = -degrees;
    wheel.prizeAmounts[i] = amount;
  }
}

UIPrizeWheel& prizeWheel(GameObject& canvas) {
  GameObject& popup = SceneWidgets::modalLayer(canvas, "PrizeWheel", {0, 0, 0, 0.75f});
  popup.setActive(false);
  auto& wheel = popup.addComponent<UIPrizeWheel>();
  wheel.gemsSprite = SceneWidgets::sprite("gem");
  wheel.satsSprite = SceneWidgets::sprite("satoshi");
  SceneWidgets::label(popup, "Title", "Prize Wheel", 84, SceneWidgets::gold, {900, 110}, {0, 640});

  engine::Image& face = SceneWidgets::decoration(popup, "Wheel", SceneWidgets::sprite("prize_wheel"),
                                                 {wheelSize, wheelSize}, wheelPosition);
  wheel.prizeWheelRT = engine::RectTransform::of(face.gameObject());
  segments(wheel, face.gameObject());
  // Added after the segments, so it draws over the icons and amounts, and as a child of the face
  // it turns with them. It starts fully transparent.
  wheel.prizeWheelBlurred = SceneWidgets::decoration(face.gameObject(), "Blurred",
                                                     SceneWidgets::sprite("prize_wheel_blurred"), {wheelSize, wheelSize},
                                                     {});
  wheel.prizeWheelBlurred->color = Color::white().withAlpha(0);
  // A child of the popup and not of the face, so it stays put while the wheel turns.
  wheel.prizeWheelSegment = SceneWidgets::decoration(popup, "WinningSegment", SceneWidgets::sprite("prize_wheel_segment"),
                                                     {wheelSize, wheelSize}, wheelPosition)
                                .gameObject();
  wheel.prizeWheelSegment->setActive(false);
  // The centre is at y 60 + 430 + 20 = 510, so the 140 high pointer reaches from 580 down to 440
  // and overlaps the rim, at 490, by 50.
  SceneWidgets::decoration(popup, "Pointer", SceneWidgets::sprite("prize_wheel_pointer"), {120, 140},
                           {0, wheelPosition.y + wheelSize / 2 + 20});

  engine::Button& spin = SceneWidgets::button(popup, "SpinButton", "button_green", "Spin", {0, -560}, {520, 150});
  bindClick(spin, wheel, &UIPrizeWheel::onSpinPrizeWheel);
  wheel.spinButton = spin.gameObject();
  engine::Button& close = ui::createButton(popup, "CloseButton", SceneWidgets::sprite("icon_close"), "",
                                           Anchors::topRight(), {110, 110}, closePosition);
  bindClick(close, wheel, &UIPrizeWheel::hide);
  wheel.closeButton = close.gameObject();
  return wheel;
}

UIPrizeWheelIcon& prizeWheelIcon(GameObject& canvas) {
  engine::Button& button =
      ui::createButton(canvas, "PrizeWheelIcon", nullptr, "", Anchors::topRight(), {150, 190}, iconPosition);
  button.gameObject().getComponent<engine::Image>()->color = Color::clear();
  GameObject& object = button.gameObject();
  auto& icon = object.addComponent<UIPrizeWheelIcon>();
  engine::Image& picture =
      SceneWidgets::decoration(object, "Wheel", SceneWidgets::sprite("prize_wheel_icon"), {140, 140}, {0, 20});
  icon.prizeWheelImage = picture;
  icon.prizeWheelRT = engine::RectTransform::of(picture.gameObject());
  icon.notificationBadge =
      SceneWidgets::decoration(object, "Badge", SceneWidgets::sprite("notification_badge"), {52, 52}, {55, 80})
          .gameObject();
  engine::Image& countdown =
      SceneWidgets::decoration(object, "Countdown", SceneWidgets::sprite("pill"), {150, 52}, {0, -70});
  countdown.color = SceneWidgets::pillShade;
  // The time text is a child of the pill, so this one switch hides both.
  icon.countdownTimer = countdown.gameObject();
  icon.countdownTimer->setActive(false);
  icon.timeText = SceneWidgets::label(countdown.gameObject(), "Time", "", 36, Color::white(), {150, 52}, {});

  auto& sliding = object.addComponent<SlidingUI>();
  sliding.hiddenPos = iconHiddenPosition;
  // Slides out of sight behind the loading screen until the server says the wheel is there.
  sliding.visible = false;
  icon.slidingUI = sliding;
  bindClick(button, icon, &UIPrizeWheelIcon::onPress);
  return icon;
}

}  // namespace

// canvas_ is set in buildShell, which must run before this method and buildPrizeWheel.
void GameSceneBuilder::buildPrizeWheelIcon() { prizeWheelIcon_ = prizeWheelIcon(*canvas_); }

void GameSceneBuilder::buildPrizeWheel() { uiPrizeWheel_ = prizeWheel(*canvas_); }

// Both build methods must have run, and hub_ and bootstrap_ must be set. The icon goes to the
// popup and the hub, the popup itself to the bootstrap.
void GameSceneBuilder::linkPrizeWheel() {
  uiPrizeWheel_->prizeWheelIcon = prizeWheelIcon_;
  hub_->prizeWheelIcon = prizeWheelIcon_;
  bootstrap_->uiPrizeWheel = uiPrizeWheel_;
}
