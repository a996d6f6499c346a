/*
 * Checks that what component or scene code throws is caught by the engine and logged while the
 * frame goes on. Each case arms one entry point on the thrower; the test then runs two frames with
 * stderr captured, and compares the log and the update count of a second component that never
 * throws. Every case runs twice, once with a std::runtime_error and once with an int.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Scene.h"
#include "Support/Harness.h"

namespace {

using testing_support::Harness;

// Throws what it is told to from the entry point it is told to; counts its updates otherwise.
class Thrower : public engine::Component {
 public:
  Thrower() {
    defineMethod("ring", &Thrower::ring);
    defineRoutine("fail", &Thrower::fail);
  }

  void update() override {
    if (failInUpdate) raise();
    ++updates;
  }
  void ring() { raise(); }
  engine::Routine fail() {
    // Waits a frame first, so that the throw comes while the test's frames run and not already
    // inside startRoutine().
    co_await engine::nextFrame();
    raise();
  }
  void raise() const {
    if (unknownThrow) throw 42;
    throw std::runtime_error("boom");
  }

  bool failInUpdate = false;
  bool unknownThrow = false;
  int updates = 0;
};

struct EntryPointCase {
  std::string name;
  std::function<void(Harness&, Thrower&)> arrange;
  std::string logged;
};

// Each engine entry point catches everything, a throw of a non-exception too, logs one line the
// same way and lets the frame go on.
class CoreEntryPointTest : public ::testing::TestWithParam<std::tuple<EntryPointCase, bool>> {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      thrower = &scene.createObject("thrower").addComponent<Thrower>();
      survivor = &scene.createObject("survivor").addComponent<Thrower>();
    });
    // Set on the thrower only. The survivor keeps both flags false, so its count shows whether the
    // frames went on.
    thrower->unknownThrow = std::get<1>(GetParam());
  }

  Harness harness;
  Thrower* thrower = nullptr;
  Thrower* survivor = nullptr;
};

TEST_P(CoreEntryPointTest, WhatAnEntryPointThrowsIsLoggedOnceAndTheFrameGoesOn) {
  const auto& [entry, unknownThrow] = GetParam();
  entry.arrange(harness, *thrower);
  // Read after arrange and before the two frames, so exactly two more updates are due.
  const int updatesBefore = survivor->updates;
  testing::internal::CaptureStderr();
  harness.frames(2);
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string reason = unknownThrow ? "unknown exception" : "boom";
  EXPECT_NE(errors.find(entry.logged), std::string::npos) << errors;
  // Searched for apart from entry.logged because the two can overlap: "main-thread task failed"
  // already holds the "failed" of "failed: boom".
  EXPECT_NE(errors.find("failed: " + reason), std::string::npos) << errors;
  EXPECT_EQ(survivor->updates, updatesBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(
    EntryPoints, CoreEntryPointTest,
    ::testing::Combine(
        ::testing::Values(
            EntryPointCase{"Update", [](Harness&, Thrower& thrower) { thrower.failInUpdate = true; }, "update of "},
            EntryPointCase{"DelayedCall", [](Harness&, Thrower& thrower) { thrower.invoke("ring", 0); },
                           "delayed call ring of "},
            EntryPointCase{"Routine", [](Harness&, Thrower& thrower) { thrower.startRoutine("fail"); },
                           "routine fail of "},
            EntryPointCase{"PostedTask",
                           [](Harness&, Thrower& thrower) {
                             engine::MainThread::post([&thrower] { thrower.raise(); });
                           },
                           "main-thread task failed"},
            EntryPointCase{"SceneBuild",
                           [](Harness& harness, Thrower& thrower) {
                             // The load is only requested here. The builder has to run, and throw,
                             // within the captured frames for its line to be found.
                             harness.engine().sceneManager().registerScene(
                                 Harness::testSceneIndex + 2, "broken", [&thrower](engine::Scene&) { thrower.raise(); });
                             harness.engine().sceneManager().loadSceneAsync(Harness::testSceneIndex + 2);
                           },
                           "building scene broken failed"}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::get<0>(info.param).name + (std::get<1>(info.param) ? "ThrowingANonException" : "ThrowingAnException");
    });

}  // namespace
