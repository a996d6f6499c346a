#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFactory.h"
#include "Source/UI/CanvasController.h"
#include "Support/Harness.h"

namespace {

TEST(CanvasControllerTest, AnswersTheCanvasSizeInCanvasUnits) {
  testing_support::Harness harness;
  CanvasController* controller = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas", {600, 1400});
    controller = &canvas.gameObject().addComponent<CanvasController>();
  });
  EXPECT_EQ(CanvasController::instance.get(), controller);
  EXPECT_FLOAT_EQ(controller->getWidth(), 600);
  EXPECT_FLOAT_EQ(controller->getHeight(), 1400);
}

TEST(CanvasControllerTest, ShowsARegisteredScreenAndIgnoresUnknownNames) {
  testing_support::Harness harness;
  CanvasController* controller = nullptr;
  engine::GameObject* vault = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas");
    controller = &canvas.gameObject().addComponent<CanvasController>();
    vault = &engine::ui::createRect(canvas.gameObject(), "Vault").gameObject();
    controller->uiScreens["raid"] = engine::RectTransform::of(*vault);
    vault->setActive(false);
  });
  controller->showUIScreen("nowhere");
  EXPECT_FALSE(vault->activeSelf());
  controller->showUIScreen("raid");
  EXPECT_TRUE(vault->activeSelf());
}

}  // namespace
