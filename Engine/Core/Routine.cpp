/*
 * Turns each kind of co_await into a wait recorded in the awaiting coroutine's promise. The
 * await_suspend methods end in waitFor, which stores a condition and the current frame. Waiting
 * for another routine also adds a callback to that routine's waiters, so its end can resume the
 * waiter directly.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Time.h"

namespace engine {

void Routine::promise_type::waitFor(std::function<bool()> condition) {
  resumeWhen = std::move(condition);
  resumeAt.reset();
  suspendedFrame = Time::frameCount();
}

void Routine::promise_type::waitForRoutine(const std::shared_ptr<RoutineState>& awaited) {
  waitFor([awaited] { return awaited->done; });
  Component* waiter = owner;
  // The callback may run after the waiting component has died, so it checks this token before it
  // uses the raw pointer.
  const auto waiterLife = owner->lifeToken();
  const auto awaiting = Handle::from_promise(*this);
  awaited->waiters.push_back([waiter, waiterLife, awaiting] {
    if (waiterLife->alive) waiter->resumeWaiting(awaiting);
  });
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
  auto& waiter = awaiting.promise();
  const RoutineHandle child = waiter.owner->startRoutine(std::move(*this), waiter.state->name);
  child_ = child.state();
  // A child that has already ended, or an empty handle, needs no wait: false resumes the awaiting
  // coroutine at once, and await_resume still reports a failed child.
  if (child.done()) return false;
  waiter.waitForRoutine(child_);
  return true;
}

void Routine::await_resume() const {
  if (child_ && child_->failed) throw RoutineAborted(child_->name);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
  awaiting.promise().waitForRoutine(state_);
}

void RoutineHandle::await_resume() const {
  if (state_ && state_->failed) throw RoutineAborted(state_->name);
}

void NextFrame::await_suspend(Routine::Handle awaiting) const { awaiting.promise().waitFor(nullptr); }

void WaitSeconds::await_suspend(Routine::Handle awaiting) const {
  const double resumeAt = Time::time() + seconds;
  awaiting.promise().waitFor([resumeAt] { return Time::time() + Time::dueTolerance >= resumeAt; });
  // Must follow waitFor, which clears resumeAt.
  awaiting.promise().resumeAt = resumeAt;
}

void WaitUntil::await_suspend(Routine::Handle awaiting) const { awaiting.promise().waitFor(condition); }

}  // namespace engine
