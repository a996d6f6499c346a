#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Time.h"
#include "Support/Harness.h"

namespace {

// Something arranged before the loop runs that calls the given mark when it happens.
struct EarlyStepCase {
  std::string name;
  std::function<void(engine::Engine&, std::function<void()>)> arrange;
};

class FrameLoopEarlyStepTest : public testing::TestWithParam<EarlyStepCase> {};

// The real loop at one frame a second: what happens within that second came from an early step;
// the next paced frame could not come sooner. (Game time cannot tell: a step counts at most 0.1 s.)
TEST_P(FrameLoopEarlyStepTest, HappensBeforeTheNextPacedFrame) {
  testing_support::Harness harness;
  engine::Engine& engine = harness.engine();
  engine.setTargetFrameRate(1);
  using Clock = std::chrono::steady_clock;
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
