/*
 * Covers the screens a player can meet while the game starts. The no-internet and policy screens
 * run through the same tests by way of a table of functions, driven by a fake reachability that
 * the test switches on and off. The loading screen's tooltip is checked against a second random
 * generator with the same seed, and the game info screen against a preferences file that outlives
 * one harness and is opened by the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UILoadingScreen.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace ui = engine::ui;
using testing_support::Harness;

// The no-internet screen and the policy overlay share one pattern under different names.
struct NetworkScreen {
  // Also becomes the suffix of the test's name, so it has to be unique and a valid identifier.
  std::string name;
  // Builds the screen on the object; returns its button and spinner.
  std::function<std::pair<engine::GameObject*, engine::GameObject*>(engine::GameObject&)> build;
  std::function<void(engine::GameObject&)> press;
  std::function<void(engine::GameObject&)> show;
  // More than a question: asking it also shows the screen when offline and hides it when online.
  std::function<bool(engine::GameObject&)> hasInternetConnection;
};

// The two screens name their button differently, so the member to fill is passed as a pointer to
// member; the spinner has the same name in both.
template <class Screen>
std::pair<engine::GameObject*, engine::GameObject*> buildScreen(engine::GameObject& object,
                                                                engine::Ref<engine::GameObject> Screen::*button) {
  auto& screen = object.addComponent<Screen>();
  screen.*button = ui::createRect(object, "Button").gameObject();
  screen.spinner = ui::createRect(object, "Spinner").gameObject();
  // Starts switched off, so that a visible spinner later can only come from a press.
  screen.spinner->setActive(false);
  return {(screen.*button).get(), screen.spinner.get()};
}

const NetworkScreen internetScreen{
    "UIInternetScreen",
    [](engine::GameObject& object) { return buildScreen<UIInternetScreen>(object, &UIInternetScreen::retryButton); },
    [](engine::GameObject& object) { object.getComponent<UIInternetScreen>()->OnRetryInternet(); },
    [](engine::GameObject& object) { object.getComponent<UIInternetScreen>()->show(); },
    [](engine::GameObject& object) { return object.getComponent<UIInternetScreen>()->hasInternetConnection(); },
};

const NetworkScreen policyScreen{
    "UIPolicyScreen",
    [](engine::GameObject& object) { return buildScreen<UIPolicyScreen>(object, &UIPolicyScreen::acceptButton); },
    [](engine::GameObject& object) { object.getComponent<UIPolicyScreen>()->OnAccept(); },
    [](engine::GameObject& object) { object.getComponent<UIPolicyScreen>()->show(); },
    [](engine::GameObject& object) { return object.getComponent<UIPolicyScreen>()->hasInternetConnection(); },
};

class NetworkScreenTest : public ::testing::TestWithParam<NetworkScreen> {
 protected:
  void SetUp() override {
    // Provided before the scene loads, so that the screen finds this reachability and not another.
    harness.engine().provide(network);
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      screen = &ui::createRect(canvas, "Screen", engine::Anchors::stretch(), {}).gameObject();
      // Unpacks the pair into the fixture's two plain pointers, which own nothing.
      std::tie(button, spinner) = GetParam().build(*screen);
    });
  }

  // Needs both halves, the button gone and the spinner up, so a screen that shows both or neither
  // does not count as waiting.
  bool waiting() const { return !button->activeSelf() && spinner->activeSelf(); }

  Harness harness;
  // Starts offline; a test that needs a connection switches it on.
  std::shared_ptr<engine::NetworkReachability> network = std::make_shared<engine::NetworkReachability>(false);
  engine::GameObject* screen = nullptr;
  engine::GameObject* button = nullptr;
  engine::GameObject* spinner = nullptr;
};

TEST_P(NetworkScreenTest, WakesHiddenAndFollowsTheReachabilityPoll) {
  // Nothing in the set-up hides the screen, so it must have hidden itself on waking.
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FALSE(GetParam().hasInternetConnection(*screen));
  EXPECT_TRUE(screen->activeSelf());
  network->setReachable(true);
  EXPECT_TRUE(GetParam().hasInternetConnection(*screen));
  EXPECT_FALSE(screen->activeSelf());
}

TEST_P(NetworkScreenTest, AnOfflinePressWaitsASecondAndAShowMeanwhileKeepsTheSpinner) {
  GetParam().show(*screen);
  GetParam().press(*screen);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_TRUE(waiting());

  // Showing the screen again must not bring the button back while the press is still being waited
  // out.
  GetParam().show(*screen);
  // 0.9 seconds is still inside the one-second wait; the further 0.2 makes 1.1 and is past it. The
  // connection is still missing then, so the button returns and the screen stays.
  harness.advance(0.9);
  EXPECT_TRUE(waiting());
  harness.advance(0.2);
  EXPECT_FALSE(waiting());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(screen->activeSelf());
}

TEST_P(NetworkScreenTest, AnOnlinePressClosesAtOnce) {
  GetParam().show(*screen);
  network->setReachable(true);
  // No time is advanced after the press, so the screen has to close within the call itself.
  GetParam().press(*screen);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FALSE(waiting());
}

INSTANTIATE_TEST_SUITE_P(StartupScreens, NetworkScreenTest, ::testing::Values(internetScreen, policyScreen),
                         [](const auto& info) { return info.param.name; });

TEST(UILoadingScreenTest, ShowsExactlyTheTooltipItNamesAsTheSeededRandomPicks) {
  Harness harness;
  UILoadingScreen* loading = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    auto& canvas = ui::createCanvas(scene, "Canvas").gameObject();
    loading = &canvas.addComponent<UILoadingScreen>();
    loading->tooltips = ui::createRect(canvas, "Tooltips").gameObject();
    for (const char* name : {"tooltip_pairs", "tooltip_sats", "tooltip_hint"}) ui::createText(*loading->tooltips, name, name);
  });
  // Both generators start from the same seed, so the second one foretells each pick. This also
  // fixes how the screen draws: one range(0, 3) per pick, since any further draw would make the
  // two sequences drift apart.
  harness.engine().random().seed(7);
  engine::Random expected(7);
  for (int pick = 0; pick < 12; ++pick) {
    const std::string name = loading->selectRandomTooltip();
    EXPECT_EQ(name, loading->tooltips->child(expected.range(0, 3)).name());
    // Looks at all the tooltips, because the one from the previous pick has to be switched off
    // again.
    for (std::size_t i = 0; i < loading->tooltips->childCount(); ++i) {
      const engine::GameObject& tooltip = loading->tooltips->child(i);
      EXPECT_EQ(tooltip.activeSelf(), tooltip.name() == name);
    }
  }
}

UIScreenGameInfo& buildGameInfo(Harness& harness) {
  UIScreenGameInfo* info = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    auto& object = ui::createRect(ui::createCanvas(scene, "Canvas").gameObject(), "GameInfo").gameObject();
    // Switched off before the component is added, so the screen starts hidden and it takes show()
    // to bring it up.
    object.setActive(false);
    info = &object.addComponent<UIScreenGameInfo>();
  });
  return *info;
}

TEST(UIScreenGameInfoTest, OnceAcceptedItNeverShowsAgainOnThisDevice) {
  // Declared outside both blocks, so the file survives the first harness and is still there for
  // the second.
  const testing_support::TemporaryFolder folder;
  const auto file = folder.path() / "prefs.sqlite";
  {
    // The block stands for one run of the game: its harness and store are gone before the next
    // block opens the same file.
    Harness harness;
    harness.engine().provide(std::make_shared<engine::KeyValueStore>(file));
    UIScreenGameInfo& info = buildGameInfo(harness);
    info.show();
    EXPECT_TRUE(info.gameObject().activeSelf());
    info.onAccept();
    EXPECT_FALSE(info.gameObject().activeSelf());
    // Saved at once: another reader of the file sees it while this store is still open.
    EXPECT_TRUE(engine::KeyValueStore(file).hasKey("acceptedGameInfo"));
  }
  {
    Harness harness;
    harness.engine().provide(std::make_shared<engine::KeyValueStore>(file));
    UIScreenGameInfo& info = buildGameInfo(harness);
    // The screen is new and was never accepted in this harness, so only the key read from the file
    // can keep it hidden.
    info.show();
    EXPECT_FALSE(info.gameObject().activeSelf());
  }
}

}  // namespace
