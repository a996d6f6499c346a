/*
 * Checks how RectTransform turns anchors, offsets, scale and rotation into canvas positions and
 * back. Most tests share one fixture whose panel is scaled and turned, so a step missed in either
 * direction shows up as a wrong point. The y axis points up, and comparisons allow 0.001 for float
 * rounding.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFactory.h"
#include "Support/Harness.h"

namespace {

using engine::Anchors;
using engine::RectTransform;
using engine::Vector2;

void expectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// A 1000 x 2000 canvas holding a panel scaled by 2 and turned a quarter, with a corner marker,
// and a second, plain panel elsewhere.
class UIRectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {1000, 2000});
      // The canvas centre (500, 1000) plus the offset (100, 50) puts the panel at (600, 1050).
      panel = &engine::ui::createRect(canvas.gameObject(), "Panel", Anchors::center(), {200, 100}, {100, 50});
      panel->localScale = {2, 2, 1};
      panel->localRotation = 90;
      marker = &engine::ui::createRect(panel->gameObject(), "Marker", Anchors::topRight(), {20, 20});
      other = &engine::ui::createRect(canvas.gameObject(), "Other", Anchors::bottomLeft(), {50, 50}, {40, 60});
    });
  }

  testing_support::Harness harness;
  RectTransform* panel = nullptr;
  RectTransform* marker = nullptr;
  RectTransform* other = nullptr;
};

TEST_F(UIRectTransformTest, PositionsGoThroughParentScaleAndRotation) {
  expectNear(panel->position(), {600, 1050});
  // The panel's upper-right corner (100, 50) is scaled to (200, 100), then turned to (-100, 200).
  expectNear(marker->position(), {500, 1250});
  expectNear(other->position(), {40, 60});
  const engine::Rect bounds = panel->canvasRect();
  // 200 x 100 doubles to 400 x 200, and the quarter turn swaps the sides to 200 x 400.
  EXPECT_NEAR(bounds.width, 200, 1e-3f);
  EXPECT_NEAR(bounds.height, 400, 1e-3f);
}

TEST_F(UIRectTransformTest, CanvasPointsRoundTripThroughLocalFrames) {
  const Vector2 point{523, 977};
  expectNear(marker->localToCanvasPoint(marker->canvasToLocalPoint(point)), point);
  expectNear(panel->canvasToLocalPoint({600, 1050}), {0, 0});
  // The panel reaches 200 up and down but only 100 sideways: 190 above its centre is inside, 150
  // to the right is outside.
  EXPECT_TRUE(panel->containsCanvasPoint({600, 1240}));
  EXPECT_FALSE(panel->containsCanvasPoint({750, 1050})) << "the turned panel is tall, not wide";
}

TEST_F(UIRectTransformTest, SetPositionLandsOnAnotherParentsRectangle) {
  // position() is in canvas space, so setting it must undo the scale and turn of the marker's
  // parent.
  marker->setPosition(other->position());
  expectNear(marker->position(), other->position());
  other->setPosition(marker->canvasCenter());
  expectNear(other->position(), marker->position());
}

TEST_F(UIRectTransformTest, StretchedRectanglesFollowTheirParent) {
  auto& fill = engine::ui::createRect(panel->gameObject(), "Fill", Anchors::stretch(), {-20, -10});
  // For a stretched rectangle sizeDelta is added to the parent's size: 200 - 20 = 180 and 100 - 10
  // = 90.
  expectNear(fill.size(), {180, 90});
  fill.setSize({50, 40});
  expectNear(fill.size(), {50, 40});
  // setSize works backwards from the parent: 50 - 200 = -150 and 40 - 100 = -60.
  expectNear(fill.sizeDelta, {-150, -60});
}

}  // namespace
