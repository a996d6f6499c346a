/*
 * Checks that GameTimeQueue runs tasks by the harness's game time, that a waiting task shortens
 * the frame loop's idle wait, and that tasks end with their queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/FrameLoop.h"
#include "Services/GameTimeQueue.h"
#include "Support/Harness.h"

namespace {

TEST(GameTimeQueueTest, ATaskRunsOnceDueAndAnIdleLoopWaitsForIt) {
  testing_support::Harness harness;
  harness.frames(1);
  services::GameTimeQueue queue;
  std::vector<std::string> ran;
  queue.schedule(0.5, [&ran] { ran.push_back("due"); });
  EXPECT_EQ(queue.pendingCount(), 1u);
  // The task is still 0.5 s away, so the ordinary idle tick is the shorter wait.
  EXPECT_NEAR(engine::FrameLoop::idleWait(harness.engine()), 1.0 / engine::FrameLoop::idleRate, 1e-9)
      << "at most an idle tick";
  harness.advance(0.45);
  EXPECT_TRUE(ran.empty());
  // 0.05 s remain of the 0.5, and the loop must not sleep past them. The next step brings the
  // total to 0.51 s.
  EXPECT_LT(engine::FrameLoop::idleWait(harness.engine()), 0.06);
  harness.advance(0.06);
  EXPECT_EQ(ran, std::vector<std::string>{"due"});
  EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(GameTimeQueueTest, TasksStillWaitingWhenTheQueueGoesNeverRun) {
  testing_support::Harness harness;
  harness.frames(1);
  std::vector<std::string> ran;
  {
    services::GameTimeQueue queue;
    queue.schedule(0.1, [&ran] { ran.push_back("dropped"); });
  }
  harness.advance(0.2);
  EXPECT_TRUE(ran.empty());
}

}  // namespace
