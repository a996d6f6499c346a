/*
 * Checks the label of a counter while it runs from an old number to a new one, frame by frame.
 * Each case first sets its start number instantly, then asks for the new one, and compares the
 * label at chosen frames. The cases cover both directions, an instant change, a delay, an
 * unchanged number and a span wider than an int.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Source/CurrencyCounter.h"
#include "Support/Harness.h"

namespace {

// The arguments of the refresh under test; the delay is in seconds.
struct Refresh {
  int value;
  bool instantly;
  float delay;
};

struct CountCase {
  std::string name;
  int start;
  Refresh refresh;
  // The label after each number of frames since the refresh, cumulatively.
  std::vector<std::pair<int, std::string>> shown;
  // Longer frames let a case reach the middle of the count in one step.
  float frameSeconds = testing_support::Harness::frameTime;
};

class CurrencyCounterTest : public ::testing::TestWithParam<CountCase> {};

// Counting from 0 to 10 starts at 1, so half way the number is 1 + 9 * 0.5 = 5.5, shown as 5.
// Counting down from 10 starts at 9.
TEST_P(CurrencyCounterTest, CountsFromOneStepPastTheOldNumber) {
  testing_support::Harness harness;
  CurrencyCounter* counter = nullptr;
  engine::Text* label = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    label = &engine::ui::createText(scene.createObject("Canvas"), "Label", "scene text");
    counter = &label->gameObject().addComponent<CurrencyCounter>();
    counter->text = *label;
    counter->currencyDescription = " sats";
  });
  const CountCase& count = GetParam();
  counter->refreshValue(count.start, true);
  harness.frames(1);
  counter->refreshValue(count.refresh.value, count.refresh.instantly, count.refresh.delay);
  int framesSoFar = 0;
  for (const auto& [frames, text] : count.shown) {
    // The frame numbers are totals, so only the difference is stepped; they have to rise within a
    // case.
    harness.frames(frames - framesSoFar, count.frameSeconds);
    framesSoFar = frames;
    EXPECT_EQ(label->text, text) << "after " << frames << " frames";
  }
}

// 30 frames are the half second of a count; shown numbers are truncated toward zero.
INSTANTIATE_TEST_SUITE_P(
    Counts, CurrencyCounterTest,
    ::testing::Values(CountCase{"Up", 0, {10, false, 0}, {{1, "1 sats"}, {15, "5 sats"}, {29, "9 sats"}, {30, "10 sats"}}},
                      CountCase{"Down", 10, {0, false, 0}, {{1, "8 sats"}, {29, "0 sats"}, {30, "0 sats"}}},
                      CountCase{"Instantly", 3, {25, true, 0}, {{1, "25 sats"}}},
                      CountCase{"AfterADelay", 0, {1500, false, 1.2f}, {{70, "0 sats"}, {104, "1500 sats"}}},
                      CountCase{"ToTheSameNumber", 7, {7, false, 0}, {{1, "7 sats"}, {30, "7 sats"}}},
                      // Half way through a count that spans more than the int range.
                      CountCase{"AcrossTheIntRange", -2000000001, {2000000000, false, 0},
                                {{1, "0 sats"}, {2, "2000000000 sats"}}, 0.25f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
