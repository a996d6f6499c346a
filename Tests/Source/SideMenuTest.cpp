// The server-defined side menu: entries on the pre-made buttons, what a press sends, and the
// retry of a failed entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFabHUBFixture.h"
#include "Source/UI/BurgerMenu.h"

namespace hub_test {
namespace {

class SideMenuTest : public PlayFabHUBFixture {
 protected:
  // Builds the scene with a side menu of the given number of empty buttons. Each test calls it
  // first, because menu is null until the callback has run. Button i and title i are added
  // together, so the two lists stay parallel.
  void build(int buttonCount) {
    loadHubScene([this, buttonCount](PlayFabHUB& hubInScene, engine::GameObject& canvas) {
      auto& screen = engine::ui::createRect(canvas, "BurgerMenu", engine::Anchors::stretch(), {}).gameObject();
      menu = &screen.addComponent<BurgerMenu>();
      for (int i = 0; i < buttonCount; ++i) {
        engine::Button& button = engine::ui::createButton(screen, "Entry" + std::to_string(i), nullptr, "");
        menu->buttons.emplace_back(button);
        menu->buttonTitles.emplace_back(engine::ui::createText(button.gameObject(), "Label", ""));
      }
      hubInScene.burgerMenu = *menu;
    });
  }

  // A reply with that many entries, "Entry 0" calling "fn0" and so on.
  static engine::Json menuReply(int entryCount) {
    engine::Json items = engine::Json::array();
    for (int i = 0; i < entryCount; ++i) {
      items.push_back({{"title", "Entry " + std::to_string(i)}, {"action", "fn" + std::to_string(i)}});
    }
    return {{"menuItems", items}};
  }

  // Pairs each active button with the title at the same index and skips inactive ones, so a
  // caption left over on a hidden button does not count as shown.
  std::vector<std::string> captionsShown() const {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < menu->buttons.size(); ++i) {
      if (menu->buttons[i]->gameObject().activeSelf()) shown.push_back(menu->buttonTitles[i]->text);
    }
    return shown;
  }

  // Scripts the reply for calls of this function. The result is an empty object and so holds no
  // actions, which is the case in which the press test expects the lock to come down.
  void answerEvery(const std::string& functionName) {
    backend.script({services::BackendClient::executePath, functionName, true},
                   Backend::functionResult(functionName, "{}"));
  }

  // Points into the loaded scene, which owns the component.
  BurgerMenu* menu = nullptr;
};

struct ButtonsCase {
  std::string name;
  int entries;
  int buttons;
  std::vector<std::string> shown;
};

class SideMenuButtonsTest : public SideMenuTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(SideMenuButtonsTest, ShowsTheFirstEntriesOnThePreMadeButtonsAndHidesTheRest) {
  build(GetParam().buttons);
  // The five-entry reply comes first so that the second reply has something to replace. With two
  // entries on four buttons, the first reply fills all four and the second must hide the last two
  // again.
  hub->OnGameActionSuccess(menuReply(5));
  hub->OnGameActionSuccess(menuReply(GetParam().entries));
  EXPECT_EQ(captionsShown(), GetParam().shown);
  // The menu keeps the titles of entries that have no button: five entries on three buttons still
  // give five titles.
  EXPECT_EQ(menu->titles.size(), static_cast<std::size_t>(GetParam().entries));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SideMenuButtonsTest,
    ::testing::Values(ButtonsCase{"FiveEntriesOnThreeButtons", 5, 3, {"Entry 0", "Entry 1", "Entry 2"}},
                      ButtonsCase{"TwoEntriesOnFourButtons", 2, 4, {"Entry 0", "Entry 1"}},
                      ButtonsCase{"NoEntriesHideEveryButton", 0, 4, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SideMenuTest, AReplyWithoutMenuItemsLeavesTheMenuAsItWas) {
  build(3);
  hub->OnGameActionSuccess(menuReply(2));
  // A missing list and a null list both mean no change. An empty array is different: it hides
  // every button, as the NoEntriesHideEveryButton case shows.
  hub->OnGameActionSuccess(engine::Json::object());
  hub->OnGameActionSuccess({{"menuItems", nullptr}});
  EXPECT_EQ(captionsShown(), (std::vector<std::string>{"Entry 0", "Entry 1"}));
}

struct PressCase {
  std::string name;
  int index;
  std::string function;
};

class SideMenuPressTest : public SideMenuTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SideMenuPressTest, SendsTheEntrysFunctionWithTheProgressAndHidesTheMenu) {
  build(3);
  hub->OnGameActionSuccess(menuReply(3));
  // The pair text "4,9" has to arrive in the request as the JSON array [4,9].
  settings->setGamePairs("4,9");
  answerEvery(GetParam().function);
  menu->pressOption(GetParam().index);
  // Checked before any further frame runs, so the lock, its spinner and the hiding of the menu
  // must take effect inside pressOption itself, ahead of the request.
  EXPECT_TRUE(lock->gameObject().activeSelf() && lock->waitSpinner->activeSelf());
  EXPECT_FALSE(menu->gameObject().activeSelf());
  ASSERT_TRUE(runUntilRequests(1));
  const auto sent = backend.requests().at(0);
  EXPECT_EQ(sent.functionName(), GetParam().function);
  EXPECT_EQ(sent.functionParameter()["gameProgress"], engine::Json::parse("[4,9]"));
  EXPECT_EQ(sent.functionParameter()["cached"], false);
  ASSERT_TRUE(runUntil([&] { return !lock->gameObject().activeSelf(); })) << "a reply without actions lowers the lock";
}

// With three entries the valid indexes are 0 to 2. Both -1 and 3 fall back to the first entry and
// send "fn0".
INSTANTIATE_TEST_SUITE_P(Menu, SideMenuPressTest,
                         ::testing::Values(PressCase{"SecondEntry", 1, "fn1"}, PressCase{"BelowTheEntries", -1, "fn0"},
                                           PressCase{"JustPastTheEntries", 3, "fn0"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SideMenuTest, PressingAnEmptyMenuSendsNothing) {
  build(3);
  menu->pressOption(0);
  // Lets frames pass so that a request sent by mistake would show up in the count.
  settle();
  EXPECT_EQ(backend.requestCount(), 0u);
  EXPECT_FALSE(lock->gameObject().activeSelf());
  EXPECT_TRUE(menu->gameObject().activeSelf());
}

TEST_F(SideMenuTest, RetryAfterTheEntriesChangedCallsTheSameFunctionAndCancelLowersTheLock) {
  build(3);
  hub->OnGameActionSuccess(menuReply(3));
  backend.script({services::BackendClient::executePath, "fn1", true},
                 Backend::backendError(400, "InvalidParams", "InvalidParams", 1000, "bad"));
  menu->pressOption(1);
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  // Leaves a single entry, so index 1 no longer exists. A retry that looked the entry up again
  // would fall back to the first one and send "other"; the expected second "fn1" shows that the
  // retry holds on to the function name.
  hub->OnGameActionSuccess({{"menuItems", {{{"title", "Other"}, {"action", "other"}}}}});

  popup->accept();
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  EXPECT_EQ(requestedFunctions(), (std::vector<std::string>{"fn1", "fn1"}));
  EXPECT_TRUE(popup->cancelButton->activeSelf());
  popup->cancel();
  EXPECT_FALSE(lock->gameObject().activeSelf());
}

}  // namespace
}  // namespace hub_test
