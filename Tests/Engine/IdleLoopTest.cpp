#include <gtest/gtest.h>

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
  harness.frames(1, static_cast<float>(1.45 - engine::Time::time()));
  const double wait = engine::FrameLoop::idleWait(harness.engine());
  EXPECT_LT(wait, 1.0 / engine::FrameLoop::idleRate);
  harness.frames(1, static_cast<float>(wait) - 0.005f);
  EXPECT_TRUE(clock.events.empty());
  harness.frames(1, 0.005f);
  EXPECT_EQ(clock.events, std::vector<std::string>{"waited"});
}

TEST(IdleLoopTest, AnIdleStretchAndABusyOneEndInTheSameState) {
  testing_support::Harness busy;
  Clockwork& steady = clockwork(busy);
  busy.advance(3);

  testing_support::Harness idle;
  Clockwork& sleepy = clockwork(idle);
  while (engine::Time::time() < 3) {
    idle.frames(1, static_cast<float>(std::max(engine::FrameLoop::idleWait(idle.engine()), 1e-3)));
  }

  EXPECT_EQ(sleepy.events, steady.events);
  EXPECT_EQ(sleepy.events, (std::vector<std::string>{"waited", "waited again", "rang"}));
  EXPECT_NEAR(sleepy.counted, steady.counted, 0.11);
}

}  // namespace
