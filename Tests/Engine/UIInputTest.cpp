/*
 * Feeds clicks, keys and typed text to the engine's UI input and checks which object takes them
 * and which events follow. Each test sets up a harness with a 1000 x 1000 canvas, changes or
 * drives it through the UIInput that engine::platform returns, and compares what the subscribed
 * callbacks put into vectors. Positions are canvas units, so (500, 500) is the centre, where most
 * of the targets overlap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/PointerClickHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIFactory.h"
#include "Engine/UI/UIInput.h"
#include "Support/Harness.h"

namespace {

using engine::Anchors;
using engine::GameObject;
using engine::UIInput;
using engine::Vector2;

// Looked up on each call and not kept, since every test sets up a harness of its own; call it only
// once that harness exists.
UIInput& input() { return engine::platform<UIInput>(); }

class TapCounter : public engine::Component, public engine::PointerClickHandler {
 public:
  void onPointerClick(const engine::PointerEvent&) override { ++taps; }
  int taps = 0;
};

// Two overlapping buttons on one canvas: Lower, then Upper drawn over it.
struct ClickScene {
  testing_support::Harness harness;
  engine::Canvas* canvas = nullptr;
  engine::Button* lower = nullptr;
  engine::Button* upper = nullptr;
  std::vector<std::string> clicks;
  // Declared last and so destroyed first, before the click list the callbacks write to and the
  // harness that holds the buttons.
  std::vector<engine::Subscription> subscriptions;

  ClickScene() {
    harness.loadScene([this](engine::Scene& scene) {
      canvas = &engine::ui::createCanvas(scene, "Canvas", {1000, 1000});
      // Lower spans 300 to 700 on both axes and Upper 400 to 600. So (500, 500) lies in both,
      // (320, 320) in Lower alone and (50, 50) in neither.
      lower = &engine::ui::createButton(canvas->gameObject(), "Lower", nullptr, "", Anchors::center(), {400, 400});
      upper = &engine::ui::createButton(canvas->gameObject(), "Upper", nullptr, "", Anchors::center(), {200, 200});
    });
    for (auto* button : {lower, upper}) {
      // The callback keeps the address of this scene, so a ClickScene must stay where it was built
      // and not be copied or moved.
      subscriptions.push_back(button->onClick.subscribe([this, button] { clicks.push_back(button->gameObject().name()); }));
    }
  }
  std::string clickCentre() {
    // Forgets earlier clicks, so the answer comes from this click alone. "none" means that no
    // button raised onClick, even if some object took the click.
    clicks.clear();
    input().click({500, 500});
    return clicks.empty() ? "none" : clicks.back();
  }
};

// The table tells three outcomes apart: Upper answers, Upper is no longer hit and Lower answers,
// or something on top takes the click and stays silent. The last must not fall through to Lower.
TEST(UIInputTest, ClickGoesToTheTopmostTargetThatTakesIt) {
  struct Case {
    const char* change;
    std::function<void(ClickScene&)> apply;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](ClickScene&) {}, "Upper"},
      {"upper moved below", [](ClickScene& s) { s.upper->gameObject().setAsFirstSibling(); }, "Lower"},
      {"upper inactive", [](ClickScene& s) { s.upper->gameObject().setActive(false); }, "Lower"},
      {"upper not a raycast target",
       [](ClickScene& s) { s.upper->gameObject().getComponent<engine::Image>()->raycastTarget = false; }, "Lower"},
      {"upper under a group that lets clicks through",
       [](ClickScene& s) { s.upper->gameObject().addComponent<engine::CanvasGroup>().blocksRaycasts = false; }, "Lower"},
      {"upper not interactable: it still takes the click", [](ClickScene& s) { s.upper->interactable = false; }, "none"},
      {"upper under a group that is not interactable",
       [](ClickScene& s) { s.upper->gameObject().addComponent<engine::CanvasGroup>().interactable = false; }, "none"},
      {"full-screen overlay on top",
       [](ClickScene& s) {
         // Almost invisible, yet it blocks: taking clicks depends on being a raycast target, not
         // on how much of the image can be seen.
         engine::ui::createImage(s.canvas->gameObject(), "Lock", nullptr, Anchors::stretch(), {}).color = {0, 0, 0, 0.01f};
       },
       "none"},
      {"overlay on a canvas sorted above",
       [](ClickScene& s) {
         auto& top = engine::ui::createCanvas(s.canvas->gameObject().scene(), "Top", {1000, 1000});
         // Puts this canvas above the first one, so its image is hit before either button.
         top.sortingOrder = 1;
         engine::ui::createImage(top.gameObject(), "Lock", nullptr, Anchors::stretch(), {});
       },
       "none"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.change);
    // A new scene for each case, so that one case's change does not carry over into the next.
    ClickScene scene;
    entry.apply(scene);
    EXPECT_EQ(scene.clickCentre(), entry.expected);
  }
}

TEST(UIInputTest, ClickOutsideEveryTargetHitsNothing) {
  ClickScene scene;
  EXPECT_EQ(input().click({50, 50}), nullptr);
  // clickObject runs the ordinary hit test at the object's centre and returns what took the click,
  // which need not be the object asked for.
  EXPECT_EQ(input().clickObject(scene.lower->gameObject()), &scene.upper->gameObject())
      << "the centre of Lower lies under Upper";
}

TEST(UIInputTest, ReleaseOverAnotherTargetIsNoClick) {
  ClickScene scene;
  UIInput& input = engine::platform<UIInput>();
  input.pointerDown({500, 500});
  // The press landed on Upper and the release lands on Lower, outside Upper. Neither gets a click,
  // although both points lie within Lower.
  EXPECT_EQ(input.pointerUp({320, 320}), nullptr);
  EXPECT_TRUE(scene.clicks.empty());
}

TEST(UIInputTest, HandlerAboveTheHitImageTakesTheClick) {
  testing_support::Harness harness;
  TapCounter* tile = nullptr;
  harness.loadScene([&tile](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas", {1000, 1000});
    // The tile has no image of its own; only its child Face can be hit, so the click has to climb
    // from Face to the parent that handles it.
    auto& body = engine::ui::createRect(canvas.gameObject(), "Tile", Anchors::center(), {100, 140});
    tile = &body.gameObject().addComponent<TapCounter>();
    engine::ui::createImage(body.gameObject(), "Face", nullptr, Anchors::stretch(), {});
  });
  EXPECT_EQ(input().click({500, 500}), &tile->gameObject());
  EXPECT_EQ(tile->taps, 1);
  tile->setEnabled(false);
  input().click({500, 500});
  EXPECT_EQ(tile->taps, 1) << "a disabled handler answers nothing";
}

TEST(UIInputTest, ToggleNotifiesOnlyWhenAskedTo) {
  testing_support::Harness harness;
  engine::Toggle* toggle = nullptr;
  harness.loadScene([&toggle](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas", {1000, 1000});
    toggle = &engine::ui::createToggle(canvas.gameObject(), "Sound", nullptr, nullptr);
  });
  std::vector<bool> changes;
  auto subscription = toggle->onValueChanged.subscribe([&changes](bool on) { changes.push_back(on); });
  // Turns the toggle off quietly, so that the setIsOn(false) below repeats the current value.
  toggle->setIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled()) << "the check mark follows the value";
  toggle->setIsOn(false);
  EXPECT_TRUE(changes.empty()) << "no change, no event";
  // The click flips the value back to on. It is the only step here that raises the event, hence
  // the single true in the list.
  input().clickObject(toggle->gameObject());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->enabled());
  EXPECT_EQ(changes, std::vector<bool>{true});
}

class UIInputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {1000, 1000});
      field = &engine::ui::createInputField(canvas.gameObject(), "Gamertag", nullptr, "gamertag", 36, Anchors::top(),
                                            {600, 100}, {0, -100});
      // Sits at the opposite edge of the canvas from the field, so a click on it cannot land on
      // the field.
      elsewhere = &engine::ui::createButton(canvas.gameObject(), "Elsewhere", nullptr, "", Anchors::bottom(), {200, 100},
                                            {0, 100});
    });
    endEdit = field->onEndEdit.subscribe([this](std::string text) { ended.push_back(std::move(text)); });
    changed = field->onValueChanged.subscribe([this](std::string text) { changes.push_back(std::move(text)); });
  }

  testing_support::Harness harness;
  engine::InputField* field = nullptr;
  engine::Button* elsewhere = nullptr;
  std::vector<std::string> ended;
  std::vector<std::string> changes;
  engine::Subscription endEdit;
  engine::Subscription changed;
};

TEST_F(UIInputFieldTest, TypingEndsWithReturnOrAClickElsewhere) {
  UIInput& input = engine::platform<UIInput>();
  input.clickObject(field->gameObject());
  EXPECT_TRUE(field->isFocused());
  input.typeText("Bob");
  // Takes the last letter away, so Return ends the edit with "Bo" and not "Bob".
  input.pressKey("Backspace");
  input.pressKey("Return");
  EXPECT_EQ(ended, std::vector<std::string>{"Bo"});
  EXPECT_FALSE(field->isFocused());

  input.clickObject(field->gameObject());
  // Nothing was typed since the field was focused again; losing the focus to another target is
  // enough to raise onEndEdit a second time.
  input.clickObject(elsewhere->gameObject());
  EXPECT_EQ(ended, (std::vector<std::string>{"Bo", "Bo"})) << "an unchanged edit still ends";
  EXPECT_EQ(field->textComponent->text, "Bo");
  // The field still holds text, so the placeholder stays hidden after the edit has ended.
  EXPECT_FALSE(field->placeholder->enabled());
}

TEST_F(UIInputFieldTest, TheWindowLosingFocusEndsTheEditAndRegainingItStartsNone) {
  UIInput& input = engine::platform<UIInput>();
  input.clickObject(field->gameObject());
  input.typeText("Bob");
  harness.engine().setApplicationFocus(false);
  EXPECT_EQ(ended, std::vector<std::string>{"Bob"});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(input.focusedInputField(), nullptr);
  // Had regaining the focus restarted the edit, losing it again on the next line would add a
  // second entry to ended.
  harness.engine().setApplicationFocus(true);
  harness.engine().setApplicationFocus(false);
  EXPECT_EQ(ended.size(), 1u) << "no edit was in progress";
}

TEST_F(UIInputFieldTest, LimitCountsUtf16UnitsAndQuietSetsRaiseNothing) {
  field->characterLimit = 4;
  field->activateInputField();
  // U+1F600 takes two UTF-16 units; the third character no longer fits.
  input().typeText("ab\xF0\x9F\x98\x80z");
  // The units add up to 1 + 1 + 2 = 4, the limit, so z is dropped although the field holds only
  // three characters. Counting UTF-8 bytes would give 6.
  EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80");
  // Drops the entries made by the typing above, so that only the quiet set could add one.
  changes.clear();
  field->setTextWithoutNotify("bob");
  EXPECT_TRUE(changes.empty());
  // The caret is part of what the text component shows, not of the field's own text.
  EXPECT_EQ(field->textComponent->text, "bob|") << "shown with the caret of the focused field";
}

TEST_F(UIInputFieldTest, KeysReachListenersOnlyWhenNoFieldTakesThem) {
  std::vector<std::string> keys;
  auto subscription = input().keyPressed.subscribe([&keys](std::string key) { keys.push_back(std::move(key)); });
  input().pressKey("N");
  field->activateInputField();
  input().pressKey("N");
  input().pressKey("F2");
  // The first N came before the field was focused. The second went into the field, which has no
  // use for F2 and lets it through.
  EXPECT_EQ(keys, (std::vector<std::string>{"N", "F2"}));
}

}  // namespace
