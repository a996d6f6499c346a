// Radio behaviour of toggles in a group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/UIFactory.h"
#include "Engine/UI/UIInput.h"
#include "Support/Harness.h"

namespace {

class UIToggleGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {1000, 1000});
      group = &engine::ui::createRect(canvas.gameObject(), "Group", engine::Anchors::stretch(), {})
                   .gameObject()
                   .addComponent<engine::ToggleGroup>();
      for (int i = 0; i < 3; ++i) {
        // The toggles stand at x = -300, 0 and 300 and are 100 wide, so they don't overlap and a
        // click on a centre reaches the right one.
        engine::Toggle& toggle = engine::ui::createToggle(group->gameObject(), "T" + std::to_string(i), nullptr,
                                                          nullptr, engine::Anchors::center(), {100, 100},
                                                          {-300.0f + 300.0f * static_cast<float>(i), 0});
        // Switched off silently before joining the group and before the listener is attached, so
        // heard starts empty.
        toggle.setIsOnWithoutNotify(false);
        toggle.setGroup(group);
        toggles.push_back(&toggle);
        subscriptions.push_back(toggle.onValueChanged.subscribe(
            [this, i](bool on) { heard.push_back("T" + std::to_string(i) + (on ? " on" : " off")); }));
      }
    });
  }

  void click(int index) {
    engine::platform<engine::UIInput>(harness.engine()).clickObject(toggles.at(index)->gameObject());
  }
  std::vector<bool> states() const {
    std::vector<bool> on;
    for (const auto* toggle : toggles) on.push_back(toggle->isOn());
    return on;
  }

  testing_support::Harness harness;
  engine::ToggleGroup* group = nullptr;
  std::vector<engine::Toggle*> toggles;
  std::vector<engine::Subscription> subscriptions;
  std::vector<std::string> heard;
};

TEST_F(UIToggleGroupTest, AClickTurnsTheOthersOffAndEveryChangeIsHeard) {
  click(0);
  click(2);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  // The old toggle reports "off" before the new one reports "on".
  EXPECT_EQ(heard, (std::vector<std::string>{"T0 on", "T0 off", "T2 on"}));
}

TEST_F(UIToggleGroupTest, TheToggleThatIsOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
  click(1);
  // Clicking the toggle that is on changes nothing and raises no event, as heard shows below.
  click(1);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  group->allowSwitchOff = true;
  click(1);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(heard, (std::vector<std::string>{"T1 on", "T1 off"}));
}

TEST_F(UIToggleGroupTest, ASilentChangeTurnsTheOthersOffSilently) {
  click(0);
  heard.clear();
  // The silence covers the whole group: T0 goes off too, without an event.
  toggles[1]->setIsOnWithoutNotify(true);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(heard.empty());
}

TEST_F(UIToggleGroupTest, ADestroyedMemberLeavesTheGroup) {
  click(0);
  engine::GameObject::destroy(&toggles[0]->gameObject());
  // The pointer is dropped at once, because states() and click() would otherwise use a destroyed
  // toggle. Index 0 now means T1.
  toggles.erase(toggles.begin());
  click(0);
  // T1 turns on normally although the member that was on before is gone.
  EXPECT_EQ(states(), (std::vector<bool>{true, false}));
}

}  // namespace
