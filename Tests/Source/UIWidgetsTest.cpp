/*
 * Runs the small animated and layout widgets on a bare canvas and reads their scale, position,
 * fill or alpha after a set time. Widgets that need no call after being built share one table of
 * cases; the others have tests that call them between frames. Time moves only through the harness,
 * either in regular frames or in one long frame, so the expected values can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/SafeArea.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Source/UI/BounceUI.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/PulseRT.h"
#include "Source/UI/ResponsiveUI.h"
#include "Source/UI/SlidingUI.h"
#include "Source/UI/ThrobUI.h"
#include "Source/UI/UISafeArea.h"
#include "Source/UI/UIWidgetFadeOnEnable.h"
#include "Source/UI/UIWidgetPopOnEnable.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;
using testing_support::Harness;

// A canvas with its controller and one widget object, built by the test.
class WidgetScene {
 public:
  // The safe area is provided before the scene loads, and the controller is added before the
  // widget, so both are there when the widget is built. Only the canvas width varies, for the
  // widgets that react to it.
  explicit WidgetScene(const std::function<void(engine::GameObject&)>& build, float canvasWidth = 1080) {
    harness.engine().provide(std::make_shared<engine::SafeArea>(1080, 1920));
    harness.loadScene([&](engine::Scene& scene) {
      auto& canvas = ui::createCanvas(scene, "Canvas", {canvasWidth, 1920}).gameObject();
      canvas.addComponent<CanvasController>();
      // The resting place at y 200 is the base that the hop and slide tests calculate from.
      widget = &ui::createRect(canvas, "Widget", engine::Anchors::top(), {200, 100}, {0, 200}).gameObject();
      build(*widget);
    });
  }

  engine::RectTransform& rect() const { return *engine::RectTransform::of(*widget); }

  Harness harness;
  engine::GameObject* widget = nullptr;
};

struct SelfRunningCase {
  std::string name;
  std::function<void(engine::GameObject&)> build;
  float canvasWidth;
  // May be 0, for widgets that must be in place as soon as the scene has loaded.
  double seconds;
  std::function<float(engine::GameObject&)> probe;
  float expected;
};

float scaleX(engine::GameObject& object) { return engine::RectTransform::of(object)->localScale.x; }
float positionY(engine::GameObject& object) { return engine::RectTransform::of(object)->anchoredPosition.y; }
float groupAlpha(engine::GameObject& object) { return object.getComponent<engine::CanvasGroup>()->alpha; }

class SelfRunningWidgetTest : public ::testing::TestWithParam<SelfRunningCase> {};

TEST_P(SelfRunningWidgetTest, ReachesItsPlace) {
  const SelfRunningCase& widgetCase = GetParam();
  WidgetScene scene(widgetCase.build, widgetCase.canvasWidth);
  scene.harness.advance(widgetCase.seconds);
  // The tolerance is 0.002 up to an expected value of 1 and grows with it beyond that: for 240 it
  // is 0.48, for 1.1 it is 0.0022.
  EXPECT_NEAR(widgetCase.probe(*scene.widget), widgetCase.expected, 2e-3f * std::max(1.0f, std::abs(widgetCase.expected)));
}

// The hop rises by its bounceScale, so 200 + 40 gives 240 at the half-way point, and it is back at
// 200 one frame before the full second. The responsive widget shrinks on the 600 wide canvas, but
// does not grow beyond 1 on the 1500 wide one, and does nothing unless autoWidth is set. A
// negative safe-area border counts as 0.
const SelfRunningCase selfRunningCases[] = {
    {"ThrobPeaksAtItsHalfPeriod", [](engine::GameObject& o) { o.addComponent<ThrobUI>(); }, 1080, 0.5, scaleX, 1.1f},
    {"HopPeaksAboveItsRestingPlace",
     [](engine::GameObject& o) { o.addComponent<BounceUI>().bounceScale = 40; }, 1080, 0.5, positionY, 240},
    {"HopLandsBackAfterItsPeriod",
     [](engine::GameObject& o) { o.addComponent<BounceUI>().bounceScale = 40; }, 1080, 1 - Harness::frameTime,
     positionY, 200},
    {"ResponsiveHalvesOnANarrowCanvas", [](engine::GameObject& o) { o.addComponent<ResponsiveUI>().autoWidth = true; },
     600, 0, scaleX, 0.5f},
    {"ResponsiveKeepsScaleOnAWideCanvas",
     [](engine::GameObject& o) { o.addComponent<ResponsiveUI>().autoWidth = true; }, 1500, 0, scaleX, 1},
    {"ResponsiveWithoutAutoWidthLeavesScale", [](engine::GameObject& o) { o.addComponent<ResponsiveUI>(); }, 600, 0,
     scaleX, 1},
    {"SafeAreaKeepsTheBorderBelowTheTop", [](engine::GameObject& o) { o.addComponent<UISafeArea>(); }, 1080, 0,
     positionY, -16},
    {"SafeAreaTakesNoNegativeBorder",
     [](engine::GameObject& o) { o.addComponent<UISafeArea>().minimumVerticalBorder = -5; }, 1080, 0, positionY, 0},
    {"FadeWithoutDelayEndsOpaque",
     [](engine::GameObject& o) {
       // The fade works on a canvas group, and the probe reads the alpha from it, so the group is
       // added first.
       o.addComponent<engine::CanvasGroup>();
       o.addComponent<UIWidgetFadeOnEnable>();
     },
     1080, 0.5, groupAlpha, 1},
    {"PopEndsAtTheSceneScale",
     [](engine::GameObject& o) {
       // Set before the pop is added, because the pop has to end at the scale it found, here 2,
       // and not at a fixed 1.
       engine::RectTransform::of(o)->localScale = {2, 2, 1};
       o.addComponent<UIWidgetPopOnEnable>();
     },
     1080, 0.5, scaleX, 2},
};

INSTANTIATE_TEST_SUITE_P(Widgets, SelfRunningWidgetTest, ::testing::ValuesIn(selfRunningCases),
                         [](const auto& info) { return info.param.name; });

class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest()
      : scene([this](engine::GameObject& object) {
          bar = &object.addComponent<ProgressBar>();
          bar->progressText = ui::createText(object, "Caption", "");
          auto& fill = ui::createImage(object, "Fill", nullptr, engine::Anchors::stretch(), {});
          // A filled image draws only the share given by fillAmount, which is the value the bar
          // moves and the tests read.
          fill.type = engine::Image::Type::filled;
          fill.fillAmount = 0;
          bar->progressFill = fill;
        }) {}

  float fill() const { return bar->progressFill->fillAmount; }

  // Has to stay declared before the scene: building the scene sets this pointer, and an
  // initializer that ran afterwards would reset it to null.
  ProgressBar* bar = nullptr;
  WidgetScene scene;
};

TEST_F(ProgressBarTest, EasesTheFillAFractionOfTheRemainingWayEachFrame) {
  bar->setProgress(0.65f, "update game status", false);
  EXPECT_EQ(bar->progressText->text, "update game status");
  // The caption changes at once, but the fill moves only when a frame runs.
  EXPECT_FLOAT_EQ(fill(), 0);

  scene.harness.frames(1);
  // Each frame covers 3 times the frame's length of the way that is left, so the second step below
  // starts from the rest, 0.65 - first, and is smaller.
  const float first = 0.65f * 3 * Harness::frameTime;
  EXPECT_FLOAT_EQ(fill(), first);
  scene.harness.frames(1);
  EXPECT_FLOAT_EQ(fill(), first + (0.65f - first) * 3 * Harness::frameTime);

  // One frame of 0.4 seconds would give a share of 3 * 0.4 = 1.2; the share stops at 1, so the
  // fill lands on 0.65 and does not overshoot.
  scene.harness.frames(1, 0.4f);
  EXPECT_FLOAT_EQ(fill(), 0.65f);
}

TEST_F(ProgressBarTest, CountsReadAsACaptionAndAClampedFraction) {
  struct Count {
    int count;
    int target;
    const char* caption;
    float fraction;
  };
  // 7 of 20 is 0.35. A target of 0 gives an empty caption and no fill instead of a division by
  // zero. 7 of 5 would be 1.4 and is cut to 1, and -3 of 10 is raised to 0, while both captions
  // keep the real counts.
  for (const Count& c : {Count{7, 20, "7/20", 0.35f}, Count{0, 0, "", 0}, Count{7, 5, "7/5", 1}, Count{-3, 10, "-3/10", 0}}) {
    bar->setProgress(c.count, c.target);
    EXPECT_EQ(bar->progressText->text, c.caption);
    EXPECT_FLOAT_EQ(bar->targetProgress, c.fraction) << c.caption;
    // Half a second gives a share of 1.5, cut to 1, so a single frame arrives. The bar is not
    // reset between the counts, so the fill also has to come down, from 0.35 to 0 and from 1 to 0.
    scene.harness.frames(1, 0.5f);
    EXPECT_FLOAT_EQ(fill(), c.fraction) << c.caption;
  }
}

TEST_F(ProgressBarTest, ResetEmptiesAtOnceAndALaterFillEasesUpFromZero) {
  bar->setProgress(0.8f, "logging in");
  scene.harness.frames(1, 0.5f);
  bar->reset();
  EXPECT_FLOAT_EQ(fill(), 0);
  bar->setProgress(1.0f, "done");
  scene.harness.frames(1);
  // The first step of a way that is 1 long, which is right only if the reset emptied the fill;
  // starting from 0.8 would leave a way of just 0.2.
  EXPECT_FLOAT_EQ(fill(), 3 * Harness::frameTime);
}

TEST(PulseRTTest, PulsesToItsPeakHalfWayAndRestsAfterItsTime) {
  PulseRT* pulse = nullptr;
  WidgetScene scene([&](engine::GameObject& object) {
    // A scale other than 1 shows that the pulse multiplies the scene's scale: its peak is 2 * 1.1
    // = 2.2, and it returns to 2.
    engine::RectTransform::of(object)->localScale = {2, 2, 1};
    pulse = &object.addComponent<PulseRT>();
  });
  pulse->beginPulse();
  // Half of the pulse's 0.15 seconds, taken as one frame to hit the peak exactly; the second such
  // frame ends the pulse.
  scene.harness.frames(1, 0.075f);
  EXPECT_FLOAT_EQ(scene.rect().localScale.x, 2.2f);
  scene.harness.frames(1, 0.075f);
  EXPECT_FLOAT_EQ(scene.rect().localScale.x, 2);
  EXPECT_FALSE(pulse->pulse);
}

TEST(PulseRTTest, ARetriggerCountsOnlyOnceThePulseIsThirtyPercentThrough) {
  PulseRT* pulse = nullptr;
  WidgetScene scene([&](engine::GameObject& object) { pulse = &object.addComponent<PulseRT>(); });
  pulse->beginPulse();
  // The progress is written directly, to stand just below the limit and then on it. At 0.29 the
  // new pulse is ignored and the progress stays; at 0.3 it starts again from 0.
  pulse->pulseAnimation = 0.29f;
  pulse->beginPulse();
  EXPECT_FLOAT_EQ(pulse->pulseAnimation, 0.29f);
  pulse->pulseAnimation = 0.3f;
  pulse->beginPulse();
  EXPECT_FLOAT_EQ(pulse->pulseAnimation, 0);
  EXPECT_TRUE(pulse->pulse);
}

TEST(SlidingUITest, HidingSwingsOutwardFirstThenArrivesAfterHalfASecond) {
  SlidingUI* slide = nullptr;
  WidgetScene scene([&](engine::GameObject& object) {
    slide = &object.addComponent<SlidingUI>();
    slide->hiddenPos = {0, -300};
  });
  EXPECT_FLOAT_EQ(scene.rect().anchoredPosition.y, 200);
  slide->setVisible(false);
  // The widget moves down from 200 to -300, so anything above 200 is the swing outward. The
  // highest point is tracked over every frame because the swing is over long before the 30 frames
  // are.
  float highest = 200;
  for (int frame = 0; frame < 30; ++frame) {
    scene.harness.frames(1);
    highest = std::max(highest, scene.rect().anchoredPosition.y);
  }
  EXPECT_GT(highest, 240);
  // The swing may reach a tenth of the 500 long way, so 250, with 1 to spare.
  EXPECT_LE(highest, 200 + 0.1f * 500 + 1);
  EXPECT_NEAR(scene.rect().anchoredPosition.y, -300, 1e-3);

  // Sets the field directly instead of calling setVisible(), so the widget has to notice the
  // change by itself in its next frame. That frame is longer than the half second a slide takes,
  // so it arrives in one go.
  slide->visible = true;
  scene.harness.frames(1, 0.6f);
  EXPECT_FLOAT_EQ(scene.rect().anchoredPosition.y, 200);
}

TEST(UIWidgetFadeOnEnableTest, FadeWithDelayWaitsItsSecondsThenFadesIn) {
  UIWidgetFadeOnEnable* fade = nullptr;
  WidgetScene scene([&](engine::GameObject& object) {
    object.addComponent<engine::CanvasGroup>();
    fade = &object.addComponent<UIWidgetFadeOnEnable>();
  });
  fade->fadeWithDelay(1);
  // One frame short of the delay, when the fade must not have begun.
  scene.harness.advance(1 - Harness::frameTime);
  EXPECT_FLOAT_EQ(fade->cg->alpha, 0);
  // About half of the half-second fade, so the alpha is past 0.5 but not yet full. The 0.3 that
  // follows brings the total to just under 1.55 seconds, beyond the 1.5 that delay and fade take
  // together.
  scene.harness.advance(0.25);
  EXPECT_GT(fade->cg->alpha, 0.5f);
  EXPECT_LT(fade->cg->alpha, 1);
  scene.harness.advance(0.3);
  EXPECT_FLOAT_EQ(fade->cg->alpha, 1);
}

TEST(UIWidgetPopOnEnableTest, ReEnablingHalfWayRestartsFromNothing) {
  WidgetScene scene([](engine::GameObject& object) { object.addComponent<UIWidgetPopOnEnable>(); });
  scene.harness.advance(0.25);
  EXPECT_GT(scene.rect().localScale.x, 0.5f);
  scene.widget->setActive(false);
  // Switching the object off and on enables the widget anew. No frame runs before the check, so
  // the scale has to drop to 0 at once.
  scene.widget->setActive(true);
  EXPECT_FLOAT_EQ(scene.rect().localScale.x, 0);
  scene.harness.advance(0.5);
  // The pop was interrupted at a scale between 0 and its end, so ending at 1 shows that it did not
  // take that half-way scale as its new goal.
  EXPECT_FLOAT_EQ(scene.rect().localScale.x, 1);
}

}  // namespace
