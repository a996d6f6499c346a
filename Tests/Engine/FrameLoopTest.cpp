#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Support/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Waits five seconds in a routine, as a countdown or a retry does, and counts its frame times
// as a behaviour that counts time in its updates does.
class FiveSecondWait : public engine::Component {
 public:
  static constexpr double waitSeconds = 5;

  void start() override {
    startedAt = Clock::now();
    startRoutine(wait());
  }
  void update() override {
    if (!endedAt) counted += engine::Time::deltaTime();
  }
  engine::Routine wait() {
    co_await engine::seconds(waitSeconds);
    endedAt = Clock::now();
  }

  Clock::time_point startedAt;
  std::optional<Clock::time_point> endedAt;
  double counted = 0;
};

// In real time, with real sleeps: a still screen idles, and its waits still end on their time.
TEST(FrameLoopRealTimeTest, AStillScreensWaitEndsOnItsWallClockTime) {
  testing_support::Harness harness;
  FiveSecondWait* waiting = nullptr;
  harness.loadScene(
      [&waiting](engine::Scene& scene) { waiting = &scene.createObject("Wait").addComponent<FiveSecondWait>(); });
  harness.engine().setTargetFrameRate(60);
  int steps = 0;
  const auto waitGoesOn = [&] {
    ++steps;
    return !waiting->endedAt;
  };
  const engine::FrameLoop::Hooks hooks{
      .pollEvents = waitGoesOn, .afterFrame = {}, .frameChanged = [] { return false; }, .waitForEvents = {}};
  engine::FrameLoop::run(harness.engine(), hooks, 3 * FiveSecondWait::waitSeconds);
  ASSERT_TRUE(waiting->endedAt) << "the wait never ended";
  const double took = secondsBetween(waiting->startedAt, *waiting->endedAt);
  EXPECT_GE(took, FiveSecondWait::waitSeconds);
  EXPECT_LE(took, FiveSecondWait::waitSeconds + 0.3);
  EXPECT_NEAR(waiting->counted, took, 0.3) << "the frame times counted fall behind the wall clock";
  EXPECT_LT(steps, 2 * FiveSecondWait::waitSeconds * engine::FrameLoop::idleRate) << "the still screen did not idle";
}

// Something arranged before the loop runs that calls the given mark when it happens.
struct EarlyStepCase {
  std::string name;
  std::function<void(engine::Engine&, std::function<void()>)> arrange;
};

class FrameLoopEarlyStepTest : public testing::TestWithParam<EarlyStepCase> {};

// The real loop at one frame a second: what happens within that second came from an early step;
// the next paced frame could not come sooner. (Game time cannot tell: a step counts at most
// FrameLoop::longestStep.)
TEST_P(FrameLoopEarlyStepTest, HappensBeforeTheNextPacedFrame) {
  testing_support::Harness harness;
  engine::Engine& engine = harness.engine();
  engine.setTargetFrameRate(1);
  std::optional<Clock::time_point> happenedAt;
  const Clock::time_point startedAt = Clock::now();
  GetParam().arrange(engine, [&happenedAt] {
    happenedAt = Clock::now();
    // Wakes the loop again so that it ends now rather than after its frame.
    engine::MainThread::post([] {});
  });
  int steps = 0;
  const engine::FrameLoop::Hooks hooks{
      .pollEvents = [&] { return !happenedAt && steps++ < 3; }, .afterFrame = {}, .frameChanged = {}, .waitForEvents = {}};
  engine::FrameLoop::run(engine, hooks);
  ASSERT_TRUE(happenedAt);
  EXPECT_LT(*happenedAt - startedAt, std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLoopEarlyStepTest,
    testing::Values(
        EarlyStepCase{"WorkPostedDuringAFrame",
                      [](engine::Engine& engine, std::function<void()> mark) {
                        engine.runAt(engine::Time::time(), [mark] { engine::MainThread::post(mark); });
                      }},
        EarlyStepCase{"ATimedWaitFallingDueWithinTheFrame",
                      [](engine::Engine& engine, std::function<void()> mark) {
                        engine.runAt(engine::Time::time() + 0.05, mark);
                      }}),
    [](const testing::TestParamInfo<EarlyStepCase>& info) { return info.param.name; });

}  // namespace
