/*
 * Checks how long the loop may sleep when nothing moves, by comparing FrameLoop::idleWait with the
 * moments at which routines, invoked calls and tasks of runAt fall due. The harness steps the
 * clock by chosen amounts, so each test can stop just before a due time and then pass it.
 * Clockwork writes down what happened and how much time its updates saw, which lets a run of long
 * idle steps be compared with a busy one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Support/Harness.h"

namespace {

// Behaviour that counts time in its update, waits in a routine and calls itself later.
class Clockwork : public engine::Component {
 public:
  Clockwork() { defineMethod("ring", &Clockwork::ring); }

  void start() override {
    startRoutine(wait());
    invoke("ring", 2.25);
  }
  void update() override { counted += engine::Time::deltaTime(); }

  // The second wait begins when the first has resumed, so the entries fall near 1.5 s and 1.95 s
  // after the start, both ahead of the call invoked for 2.25 s.
  engine::Routine wait() {
    co_await engine::seconds(1.5);
    events.push_back("waited");
    co_await engine::seconds(0.45);
    events.push_back("waited again");
  }
  void ring() { events.push_back("rang"); }

  double counted = 0;
  std::vector<std::string> events;
};

Clockwork& clockwork(testing_support::Harness& harness) {
  Clockwork* made = nullptr;
  harness.loadScene([&made](engine::Scene& scene) { made = &scene.createObject("Clock").addComponent<Clockwork>(); });
  return *made;
}

TEST(IdleLoopTest, AnIdleWaitEndsAtTheNextDueRoutineOrCallAndAtMostATickAway) {
  testing_support::Harness harness;
  Clockwork& clock = clockwork(harness);
  harness.frames(1);
  EXPECT_DOUBLE_EQ(engine::FrameLoop::idleWait(harness.engine()), 1.0 / engine::FrameLoop::idleRate);
  // Brings the clock to 1.45 s, close enough to the end of the 1.5 s wait that the routine, not
  // the idle tick, sets the answer.
  harness.frames(1, static_cast<float>(1.45 - engine::Time::time()));
  const double wait = engine::FrameLoop::idleWait(harness.engine());
  EXPECT_LT(wait, 1.0 / engine::FrameLoop::idleRate);
  // Stops 5 ms short of the reported wait, then adds those 5 ms: an answer that is too long would
  // let the routine resume in the first frame, one that is too short would leave it asleep after
  // the second.
  harness.frames(1, static_cast<float>(wait) - 0.005f);
  EXPECT_TRUE(clock.events.empty());
  harness.frames(1, 0.005f);
  EXPECT_EQ(clock.events, std::vector<std::string>{"waited"});
}

TEST(IdleLoopTest, AnIdleWaitEndsAtACallGainedAfterTheFrameListsWereMade) {
  testing_support::Harness harness;
  Clockwork& clock = clockwork(harness);
  harness.frames(1);
  clock.cancelInvoke();
  clock.stopAllRoutines();
  harness.frames(1);
  // The frame before this ran with no call or routine pending, so the wait has to notice a call
  // that arrived since.
  clock.invoke("ring", 0.05);
  EXPECT_NEAR(engine::FrameLoop::idleWait(harness.engine()), 0.05, 1e-9);
}

TEST(IdleLoopTest, AnIdleStretchAndABusyOneEndInTheSameState) {
  testing_support::Harness busy;
  Clockwork& steady = clockwork(busy);
  busy.advance(3);

  testing_support::Harness idle;
  Clockwork& sleepy = clockwork(idle);
  while (engine::Time::time() < 3) {
    // The floor of 1 ms keeps the clock moving when the wait is zero or tiny; without it the loop
    // might not reach 3 s.
    idle.frames(1, static_cast<float>(std::max(engine::FrameLoop::idleWait(idle.engine()), 1e-3)));
  }

  EXPECT_EQ(sleepy.events, steady.events);
  EXPECT_EQ(sleepy.events, (std::vector<std::string>{"waited", "waited again", "rang"}));
  // The last idle step may carry the clock past 3 s, so the counted times agree within a tolerance
  // and not exactly.
  EXPECT_NEAR(sleepy.counted, steady.counted, 0.11);
}

TEST(IdleLoopTest, AnIdleWaitEndsWhenATaskOfRunAtFallsDueAndTheTaskRunsThen) {
  testing_support::Harness harness;
  harness.frames(1);
  std::vector<double> ranAt;
  harness.engine().runAt(engine::Time::time() + 0.05, [&ranAt] { ranAt.push_back(engine::Time::time()); });
  const double wait = engine::FrameLoop::idleWait(harness.engine());
  EXPECT_NEAR(wait, 0.05, 1e-6);
  harness.frames(1, static_cast<float>(wait) - 0.01f);
  EXPECT_TRUE(ranAt.empty());
  // Together the two steps make the wait plus 1 ms, so rounding to float cannot leave the clock
  // just short of the due time.
  harness.frames(1, 0.011f);
  ASSERT_EQ(ranAt.size(), 1u);
  EXPECT_DOUBLE_EQ(engine::FrameLoop::idleWait(harness.engine()), 1.0 / engine::FrameLoop::idleRate)
      << "nothing is due once the task ran";
}

TEST(IdleLoopTest, TasksOfRunAtRunByTimeThenOrderAndNeverInTheFrameThatScheduledThem) {
  testing_support::Harness harness;
  harness.frames(1);
  std::vector<std::string> ran;
  engine::Engine& engine = harness.engine();
  const double now = engine::Time::time();
  engine.runAt(now + 0.02, [&] { ran.push_back("later"); });
  engine.runAt(now, [&] {
    ran.push_back("first");
    engine.runAt(engine::Time::time(), [&] { ran.push_back("scheduled by first"); });
  });
  engine.runAt(now, [&] { ran.push_back("second"); });
  // The exception must stay with this task: the one queued behind it for the same time still has
  // to run.
  engine.runAt(now, [] { throw std::runtime_error("broken"); });
  engine.runAt(now, [&] { ran.push_back("after the broken one"); });
  harness.frames(1, 0.001f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "after the broken one"}));
  // The nested task was scheduled for about now + 0.001 and the other for now + 0.02. Both are due
  // in this frame, and the earlier time goes first although it was added last.
  harness.frames(1, 0.03f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "after the broken one", "scheduled by first", "later"}));
}

}  // namespace
