/*
 * Checks how frames drive routines, delayed calls and work posted to the main thread, and how
 * destruction, deactivation, cancelling and exceptions end them. Components offer methods and
 * routines by name, or a test hands a routine object straight to startRoutine(); the harness then
 * moves game time on and the test reads what was recorded. The records sit in shared pointers held
 * outside the component as well, because some tests destroy it. The final test covers the ranges
 * and seeding of the random numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Support/Harness.h"

namespace {

using engine::Json;
using engine::Routine;
using engine::Time;
using testing_support::Harness;

// What a stepper has done; outlives the stepper, so a test can look after its object is freed.
struct Observed {
  // Negative until the wait is over, which the tests use to tell that the routine has not resumed.
  double resumedAt = -1;
  int framesCounted = 0;
  bool flag = false;
  std::vector<std::string> trail;
};

class Stepper : public engine::Component {
 public:
  Stepper() {
    // Only routines started by name need an entry here; the others are passed to startRoutine() as
    // objects.
    defineRoutine("waitHalfSecond", &Stepper::waitHalfSecond);
    defineRoutine("echo", &Stepper::echo);
    defineMethod("ring", &Stepper::ring);
  }

  Routine waitHalfSecond() {
    co_await engine::seconds(0.5);
    seen->resumedAt = Time::time();
  }
  Routine echo(Json argument) {
    co_await engine::nextFrame();
    seen->trail.push_back(argument.get<std::string>());
  }
  Routine countFrames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await engine::nextFrame();
      ++seen->framesCounted;
    }
  }
  Routine parent() {
    seen->trail.push_back("parent begins");
    // The parent stays suspended until the inner routine has ended, so the count it reports is
    // already complete.
    co_await countFrames(3);
    seen->trail.push_back("parent ends after " + std::to_string(seen->framesCounted));
  }
  Routine failing() {
    co_await engine::nextFrame();
    throw std::runtime_error("boom");
  }
  Routine waitsOnFailing() {
    // The exception of the inner routine comes out of this co_await and ends this routine too, so
    // the next line is not reached.
    co_await failing();
    seen->trail.push_back("unreachable");
  }
  Routine waitForFlag() {
    co_await engine::waitUntil([this] { return seen->flag; });
    seen->trail.push_back("flag seen at frame " + std::to_string(Time::frameCount()));
  }
  void ring() { seen->trail.push_back("ring at " + std::to_string(Time::frameCount())); }

  const std::shared_ptr<Observed> seen = std::make_shared<Observed>();
};

class CoreRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      object = &scene.createObject("stepper");
      stepper = &object->addComponent<Stepper>();
    });
    seen = stepper->seen;
  }

  Harness harness;
  engine::GameObject* object = nullptr;
  Stepper* stepper = nullptr;
  std::shared_ptr<Observed> seen;
};

TEST_F(CoreRoutineTest, HalfSecondWaitResumesOnFirstFrameAtOrAfterHalfASecond) {
  const double startedAt = Time::time();
  stepper->startRoutine("waitHalfSecond");
  // Stops one frame short of the half second, so that the single frame below is the one that
  // reaches it.
  harness.advance(0.5 - Harness::frameTime);
  EXPECT_LT(seen->resumedAt, 0);
  harness.frames(1);
  EXPECT_NEAR(seen->resumedAt - startedAt, 0.5, 1e-6);
}

TEST_F(CoreRoutineTest, LongFramesResumeOnTheFirstFramePastTheWait) {
  stepper->startRoutine("waitHalfSecond");
  // Frames of 0.3 seconds: after the first 0.3 have passed and the wait goes on, after the second
  // 0.6, which is past 0.5.
  harness.frames(1, 0.3f);
  EXPECT_LT(seen->resumedAt, 0);
  harness.frames(1, 0.3f);
  EXPECT_GT(seen->resumedAt, 0);
}

TEST_F(CoreRoutineTest, RoutineWaitsForAnotherRoutineToEnd) {
  stepper->startRoutine(stepper->parent(), "parent");
  // The routine runs up to its first wait inside startRoutine(), before any frame.
  EXPECT_EQ(seen->trail, std::vector<std::string>{"parent begins"});
  harness.frames(3);
  // Three frames are enough: the parent goes on in the same frame in which the inner routine ends,
  // without losing one.
  EXPECT_EQ(seen->trail.back(), "parent ends after 3");
}

TEST_F(CoreRoutineTest, NamedRoutineTakesItsArgumentAndUnknownNameStartsNothing) {
  const auto started = stepper->startRoutine("echo", Json("hello"));
  EXPECT_TRUE(started.valid());
  testing::internal::CaptureStderr();
  const auto unknown = stepper->startRoutine("action_missing", Json::object());
  const std::string errors = testing::internal::GetCapturedStderr();
  // An unknown name does not throw. It gives an invalid handle and a log line with the name.
  EXPECT_FALSE(unknown.valid());
  EXPECT_NE(errors.find("action_missing"), std::string::npos);
  harness.frames(1);
  EXPECT_EQ(seen->trail, std::vector<std::string>{"hello"});
  EXPECT_TRUE(started.done());
}

// The counter is started first and must not notice that the waiter fails in the first frame. It
// still reaches 3 within the four frames run here.
TEST_F(CoreRoutineTest, ThrowingRoutineIsLoggedWithItsNameAndEndsAlone) {
  stepper->startRoutine(stepper->countFrames(3), "counter");
  stepper->startRoutine(stepper->waitsOnFailing(), "waiter");
  testing::internal::CaptureStderr();
  harness.frames(1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("boom"), std::string::npos);
  // The log names the routine that was started, not the inner one that threw.
  EXPECT_NE(errors.find("waiter"), std::string::npos);
  harness.frames(3);
  EXPECT_EQ(seen->framesCounted, 3);
  EXPECT_TRUE(seen->trail.empty());
  EXPECT_EQ(stepper->runningRoutineCount(), 0u);
}

TEST_F(CoreRoutineTest, WaitUntilGoesOnAtOnceOrOnTheFrameTheConditionHolds) {
  seen->flag = true;
  stepper->startRoutine(stepper->waitForFlag(), "flag");
  // The flag already holds, so the routine does not wait at all and has finished before any frame.
  ASSERT_EQ(seen->trail.size(), 1u);
  seen->flag = false;
  stepper->startRoutine(stepper->waitForFlag(), "flag");
  harness.frames(2);
  seen->flag = true;
  // The count goes up with the frame itself, so the frame about to run has the current number plus
  // one.
  const auto frame = Time::frameCount() + 1;
  harness.frames(1);
  EXPECT_EQ(seen->trail.back(), "flag seen at frame " + std::to_string(frame));
}

TEST_F(CoreRoutineTest, DestroyingTheObjectEndsRoutinesAndDelayedCalls) {
  stepper->startRoutine(stepper->countFrames(10), "counter");
  stepper->invoke("ring", 0.1);
  harness.frames(2);
  engine::GameObject::destroy(object);
  harness.advance(1);
  // Two frames were counted before the destruction and none after it. The ring, due at 0.1
  // seconds, had not come yet and was dropped with the object.
  EXPECT_EQ(seen->framesCounted, 2);
  EXPECT_TRUE(seen->trail.empty());
}

TEST_F(CoreRoutineTest, DeactivationEndsRoutinesButDelayedCallsStillFire) {
  stepper->startRoutine(stepper->countFrames(10), "counter");
  stepper->invoke("ring", 0.1);
  harness.frames(1);
  object->setActive(false);
  harness.advance(0.2);
  // The routine ended with the deactivation after one frame, while the delayed call still came due
  // during the 0.2 seconds.
  EXPECT_EQ(seen->framesCounted, 1);
  ASSERT_EQ(seen->trail.size(), 1u);
  testing::internal::CaptureStderr();
  // An inactive object refuses a new routine and returns an invalid handle. The log output is
  // captured and not checked.
  EXPECT_FALSE(stepper->startRoutine(stepper->countFrames(1), "late").valid());
  testing::internal::GetCapturedStderr();
}

TEST_F(CoreRoutineTest, CancelledDelayedCallNeverRuns) {
  stepper->invoke("ring", 0.2);
  stepper->invoke("ring", 0.4);
  EXPECT_TRUE(stepper->isInvoking("ring"));
  harness.advance(0.25);
  // By 0.25 seconds the call due at 0.2 has run and the one due at 0.4 is pending, so cancelling
  // takes away only the second. The further half second goes past its time to show that it stays
  // away.
  stepper->cancelInvoke("ring");
  harness.advance(0.5);
  EXPECT_EQ(seen->trail.size(), 1u);
  EXPECT_FALSE(stepper->isInvoking("ring"));
}

TEST_F(CoreRoutineTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  auto queue = engine::MainThread::queue();
  const auto mainThread = std::this_thread::get_id();
  bool ranOnMain = false;
  std::thread worker([queue, mainThread, &ranOnMain] {
    queue->post([mainThread, &ranOnMain] { ranOnMain = std::this_thread::get_id() == mainThread; });
  });
  // Joined before the frame, so the task is certain to be in the queue and the worker has ended
  // before ranOnMain is read.
  worker.join();
  EXPECT_FALSE(ranOnMain);
  harness.frames(1);
  EXPECT_TRUE(ranOnMain);
}

// Who rings when: the engine visits only components with routines or delayed calls, so work a
// component gains after the frame's lists were made must still reach it.
class Ringer : public engine::Component {
 public:
  Ringer(std::string tag, std::shared_ptr<std::vector<std::string>> journal)
      : tag_(std::move(tag)), journal_(std::move(journal)) {
    defineMethod("ring", &Ringer::ring);
    defineMethod("handOn", &Ringer::handOn);
  }

  Routine ringAfter(double delay) {
    co_await engine::seconds(delay);
    ring();
  }
  Routine startsOtherLater() {
    co_await engine::seconds(0.1);
    // The other component gains its routine while the engine is running this one's, either before
    // or after its own turn in the frame.
    other->startRoutine(other->ringAfter(0.1), "ringAfter");
  }
  void ring() { journal_->push_back(tag_ + ".ring"); }
  void handOn() {
    journal_->push_back(tag_ + ".handOn");
    other->invoke("ring", 0.1);
  }

  // Set by the fixture once both objects exist; handOn() and startsOtherLater() use it without a
  // check.
  Ringer* other = nullptr;

 private:
  std::string tag_;
  std::shared_ptr<std::vector<std::string>> journal_;
};

struct GainedWork {
  std::string name;
  std::function<void(Ringer& first, Ringer& second, Harness&)> act;
  std::vector<std::string> rings;
};

class GainedWorkTest : public ::testing::TestWithParam<GainedWork> {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      first = &scene.createObject("first").addComponent<Ringer>("first", journal);
      second = &scene.createObject("second").addComponent<Ringer>("second", journal);
    });
    first->other = second;
    second->other = first;
    // Lets frames pass while neither component has any work, so what a case adds comes after the
    // lists were made.
    harness.frames(2);
  }

  Harness harness;
  const std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  Ringer* first = nullptr;
  Ringer* second = nullptr;
};

TEST_P(GainedWorkTest, WorkGainedAfterTheFrameListsWereMadeRunsOnTime) {
  GetParam().act(*first, *second, harness);
  // Long enough for the longest chain, a step at 0.1 seconds that hands on another of 0.1.
  harness.advance(1);
  EXPECT_EQ(*journal, GetParam().rings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GainedWorkTest,
    ::testing::Values(
        GainedWork{"DelayedCall", [](Ringer&, Ringer& second, Harness&) { second.invoke("ring", 0.1); }, {"second.ring"}},
        GainedWork{"DelayedCallFromAnEarlierComponentsCall",
                   [](Ringer& first, Ringer&, Harness&) { first.invoke("handOn", 0.1); }, {"first.handOn", "second.ring"}},
        GainedWork{"DelayedCallFromALaterComponentsCall",
                   [](Ringer&, Ringer& second, Harness&) { second.invoke("handOn", 0.1); }, {"second.handOn", "first.ring"}},
        GainedWork{"RoutineFromAnEarlierComponentsRoutine",
                   [](Ringer& first, Ringer&, Harness&) { first.startRoutine(first.startsOtherLater(), "later"); },
                   {"second.ring"}},
        GainedWork{"RoutineFromALaterComponentsRoutine",
                   [](Ringer&, Ringer& second, Harness&) { second.startRoutine(second.startsOtherLater(), "later"); },
                   {"first.ring"}},
        GainedWork{"AgainAfterItsLastCallRan",
                   [](Ringer&, Ringer& second, Harness& harness) {
                     second.invoke("ring", 0.1);
                     // Passes the first ring, after which the component has no work left; the
                     // second invoke has to bring it back among those visited.
                     harness.advance(0.5);
                     second.invoke("ring", 0.1);
                   },
                   {"second.ring", "second.ring"}},
        GainedWork{"DestroyedWhileHoldingADelayedCall",
                   [](Ringer& first, Ringer& second, Harness&) {
                     // Due before first's ring, so if it outlived its object it would show up
                     // ahead of "first.ring".
                     second.invoke("ring", 0.1);
                     first.invoke("ring", 0.2);
                     engine::GameObject::destroy(&second.gameObject());
                   },
                   {"first.ring"}}),
    [](const auto& info) { return info.param.name; });

TEST(CoreRandomTest, IntegersExcludeTheUpperEndAndFloatsIncludeBoth) {
  engine::Random random(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.range(0, 3);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 3);
    // Shows that the lower end can be drawn; the bounds checks alone would also pass if 0 never
    // came.
    sawLow |= value == 0;
    const float real = random.range(1.0f, 2.0f);
    ASSERT_GE(real, 1.0f);
    ASSERT_LE(real, 2.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range returns its lower end, although the upper end is otherwise excluded.
  EXPECT_EQ(random.range(5, 5), 5);
  engine::Random same(7);
  engine::Random again(7);
  // Equal seeds must give equal first draws, taken from a wide range so that a match by chance is
  // unlikely.
  EXPECT_EQ(same.range(0, 1000000), again.range(0, 1000000));
}

}  // namespace
