// The hint-delay cycler: positions, unknown values and lists that do not match.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "CapturedLog.h"
#include "Source/CircularToggle.h"
#include "Support/Harness.h"

namespace {

// One start value, a number of presses and the label and value expected after them.
struct CyclerCase {
  std::string name;
  std::vector<std::int32_t> values;
  std::vector<std::string> descriptions;
  std::int32_t stored;
  int presses;
  std::string label;
  std::int32_t value;
  // Checked in both directions: a case that expects no error fails if the cycler logs one.
  bool errorLogged;
};

class CircularToggleTest : public ::testing::TestWithParam<CyclerCase> {};

TEST_P(CircularToggleTest, StepsThroughItsValuesFromTheStoredOne) {
  const CyclerCase& c = GetParam();
  testing_support::Harness harness;
  CapturedLog log;
  // The scene owns the component; this pointer only borrows it and is valid while the harness
  // lives.
  CircularToggle* cycler = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
    engine::Text& label = engine::ui::createText(canvas, "HintTime", "");
    cycler = &label.gameObject().addComponent<CircularToggle>();
    cycler->label = label;
    cycler->values = c.values;
    cycler->descriptions = c.descriptions;
  });
  cycler->setValue(c.stored);
  // With no presses the case checks what setting the stored value does by itself.
  for (int i = 0; i < c.presses; ++i) cycler->onPress();
  EXPECT_EQ(cycler->label->text, c.label);
  EXPECT_EQ(cycler->getValue(), c.value);
  EXPECT_EQ(log.contains("CircularToggle"), c.errorLogged);
}

// Values and labels belong together by position, so 3 goes with "3 s".
const std::vector<std::int32_t> delays{0, 3, 7};
const std::vector<std::string> labels{"Off", "3 s", "7 s"};

// A stored 12 is in no list: it shows as a number and counts as position 0, so one press leads to
// position 1, value 3. With two labels for three values, a press on 3 wraps to 0 and never reaches
// 7. Empty lists have no next position, so 5 stays after two presses.
INSTANTIATE_TEST_SUITE_P(
    Hints, CircularToggleTest,
    ::testing::Values(CyclerCase{"KnownValueShowsItsLabel", delays, labels, 3, 0, "3 s", 3, false},
                      CyclerCase{"UnknownValueShowsTheNumber", delays, labels, 12, 0, "12", 12, false},
                      CyclerCase{"PressAfterAnUnknownValueGoesToPosition1", delays, labels, 12, 1, "3 s", 3, false},
                      CyclerCase{"TheLastWrapsToTheFirst", delays, labels, 7, 1, "Off", 0, false},
                      CyclerCase{"ShorterDescriptionsBoundTheCycle", delays, {"Off", "3 s"}, 3, 1, "Off", 0, true},
                      CyclerCase{"NoValuesLeavePressesAlone", {}, {}, 5, 2, "5", 5, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
