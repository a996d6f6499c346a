/*
 * Checks that CanvasController reports its canvas size and opens screens by key. The registry
 * tests link a counting screen to one of the controller's fields while the scene is built, then
 * ask for keys and see which object became active and how often its show step ran. Unknown keys
 * and keys without a screen must leave everything as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFactory.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/UIScreen.h"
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

// Counts the show steps it runs.
class CountingScreen : public UIScreen {
 public:
  void onShow() override { ++shows; }
  int shows = 0;
};

// Here link names the controller field that receives the screen and key the word that must open
// it, so one test body serves every pair.
struct RegistryCase {
  std::string name;
  engine::Ref<UIScreen> CanvasController::*link;
  std::string key;
};

class CanvasRegistryTest : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(CanvasRegistryTest, ShowsTheLinkedScreenByItsKeyAndRunsItsShowStep) {
  testing_support::Harness harness;
  CanvasController* controller = nullptr;
  CountingScreen* screen = nullptr;
  CountingScreen* other = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas");
    controller = &canvas.gameObject().addComponent<CanvasController>();
    screen = &engine::ui::createRect(canvas.gameObject(), "Screen").gameObject().addComponent<CountingScreen>();
    other = &engine::ui::createRect(canvas.gameObject(), "Other").gameObject().addComponent<CountingScreen>();
    // Only this screen is linked. The other one stays out of the registry and would reveal a call
    // that shows more than was asked for.
    controller->*GetParam().link = screen;
    screen->gameObject().setActive(false);
    other->gameObject().setActive(false);
  });
  // Neither word is a key, so nothing opens: the screen in the vaultScreen field answers to
  // "raid".
  controller->showUIScreen("nowhere");
  controller->showUIScreen("vault");
  EXPECT_FALSE(screen->gameObject().activeSelf());

  controller->showUIScreen(GetParam().key);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_EQ(screen->shows, 1);
  EXPECT_EQ(other->shows, 0);
  // The registry holds all seven keys even though a single screen is linked here.
  EXPECT_EQ(controller->uiScreens.size(), 7u);
}

const RegistryCase registryCases[] = {
    {"Shop", &CanvasController::shopScreen, "shop"},
    {"Map", &CanvasController::mapScreen, "map"},
    {"Board", &CanvasController::boardScreen, "board"},
    {"Building", &CanvasController::buildingScreen, "building"},
    {"Settings", &CanvasController::settingsScreen, "settings"},
    {"Vault", &CanvasController::vaultScreen, "raid"},
    {"Attack", &CanvasController::attackScreen, "attack"},
};

INSTANTIATE_TEST_SUITE_P(Keys, CanvasRegistryTest, ::testing::ValuesIn(registryCases),
                         [](const auto& info) { return info.param.name; });

TEST(CanvasControllerTest, AKeyWhoseScreenIsNotLinkedShowsNothing) {
  testing_support::Harness harness;
  CanvasController* controller = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    controller = &engine::ui::createCanvas(scene, "Canvas").gameObject().addComponent<CanvasController>();
  });
  // Since at() throws for a missing key, this also proves that the key is present with an empty
  // reference, which showUIScreen has to pass over.
  EXPECT_FALSE(controller->uiScreens.at("board"));
  EXPECT_NO_THROW(controller->showUIScreen("board"));
}

}  // namespace
