/*
 * Runs a component's lifecycle callbacks, its coroutines and its delayed calls by name. State
 * flags make the callbacks fire once or in matched pairs, and callSafely passes them through
 * EntryPoint so that a throw is logged. New routines and calls are reported to the scene, and the
 * engine then drives them through resumeDueRoutines and runDueCalls. Stopping a routine takes two
 * steps: it is marked first, and its coroutine frame is destroyed when it is not executing.
 */
#include "Engine/Core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "Engine/Core/EntryPoint.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

namespace engine {

// A coroutine handle does not free its frame by itself, so those still listed are destroyed here.
Component::~Component() {
  for (auto& routine : routines_) {
    if (routine->handle) routine->handle.destroy();
  }
}

// Before awake, or under an inactive object, only the flag changes and no callback runs.
void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!awoken_ || !gameObject_->activeInHierarchy()) return;
  if (value) {
    runEnable();
  } else {
    runDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return isAlive() && enabled_ && gameObject_->activeInHierarchy();
}

std::string Component::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler returns a buffer from malloc, hence std::free. The returned string copies the
  // text before that buffer goes; on failure it holds the mangled name.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

// Runs the routine at once, up to its first suspension, before the caller gets the handle.
// release() hands the coroutine frame over, so a refused start must destroy it here.
RoutineHandle Component::startRoutine(Routine routine, std::string name) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  if (!isAlive() || !gameObject_->activeInHierarchy()) {
    Log::error("cannot start routine " + name + " of " + className() + ": its object is inactive or destroyed");
    handle.destroy();
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->name = std::move(name);
  // Owner and state must be in place before the first resume, since the body can run straight into
  // code that needs them.
  handle.promise().owner = this;
  handle.promise().state = state;
  // Held by pointer so that the reference taken below stays valid when the routine starts others
  // and the vector grows.
  routines_.push_back(std::make_unique<RunningRoutine>(RunningRoutine{handle, state}));
  noteScheduledWork();
  RunningRoutine& started = *routines_.back();
  resumeRoutine(started);
  return RoutineHandle(state);
}

RoutineHandle Component::startRoutine(const std::string& name, Json argument) {
  const auto found = routineTable_.find(name);
  if (found == routineTable_.end()) {
    Log::error("no routine named " + name + " on " + className());
    return {};
  }
  return startRoutine(found->second(std::move(argument)), name);
}

// A routine that stops itself is still running, so it is only marked here and its frame goes at a
// later release. An empty handle matches nothing.
void Component::stopRoutine(const RoutineHandle& routine) {
  for (auto& running : routines_) {
    if (running->state == routine.state()) running->stopRequested = true;
  }
  releaseStoppedRoutines();
}

void Component::stopAllRoutines() {
  for (auto& running : routines_) running->stopRequested = true;
  releaseStoppedRoutines();
}

std::size_t Component::runningRoutineCount() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const auto& routine) { return !routine->state->done && !routine->stopRequested; });
}

void Component::invoke(const std::string& method, double delaySeconds) {
  if (!isAlive()) return;
  // Checked now, so that the at() lookup in runDueCalls finds the method later.
  if (!methodTable_.contains(method)) {
    Log::error("no method named " + method + " on " + className());
    return;
  }
  pendingCalls_.push_back({method, Time::time() + delaySeconds, Time::frameCount()});
  noteScheduledWork();
}

void Component::noteScheduledWork() {
  // Reports once until the engine clears the flag, which keeps duplicates out of the scene's list.
  if (std::exchange(scheduleListed_, true)) return;
  gameObject_->scene().noteScheduledWork(*this);
}

void Component::cancelInvoke(const std::string& method) {
  std::erase_if(pendingCalls_, [&](const PendingCall& call) { return call.method == method; });
}

void Component::cancelInvoke() { pendingCalls_.clear(); }

bool Component::isInvoking(const std::string& method) const {
  return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                     [&](const PendingCall& call) { return call.method == method; });
}

void Component::defineRoutine(std::string name, std::function<Routine(Json)> factory) {
  routineTable_[std::move(name)] = std::move(factory);
}

void Component::defineMethod(std::string name, std::function<void()> method) {
  methodTable_[std::move(name)] = std::move(method);
}

// The running flag blocks a nested resume and keeps releaseStoppedRoutines from destroying the
// frame under its own code. The old wait condition is cleared first, so it cannot hold back the
// next suspension.
void Component::resumeRoutine(RunningRoutine& routine) {
  routine.running = true;
  routine.handle.promise().resumeWhen = nullptr;
  routine.handle.resume();
  routine.running = false;
  if (routine.handle.done() && !routine.state->done) finishRoutine(routine);
}

// Sets failed and done before the waiters run, so they see the final result. Taking the waiter
// list out first means a waiter is called once, even if the list changes meanwhile. stopRequested
// hands the frame to the next release.
void Component::finishRoutine(RunningRoutine& routine) {
  auto& promise = routine.handle.promise();
  if (promise.error) {
    routine.state->failed = true;
    EntryPoint::logFailure("routine " + routine.state->name + " of " + className(), promise.error);
  }
  routine.state->done = true;
  routine.stopRequested = true;
  for (const auto& resumeWaiter : std::exchange(routine.state->waiters, {})) resumeWaiter();
}

void Component::resumeWaiting(Routine::Handle awaiting) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& routine = *routines_[i];
    if (routine.handle != awaiting) continue;
    if (!routine.stopRequested && !routine.running) resumeRoutine(routine);
    return;
  }
}

void Component::resumeDueRoutines() {
  const std::int64_t frame = Time::frameCount();
  // Goes by index because a resumed routine may start others and grow the vector.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& routine = *routines_[i];
    if (routine.stopRequested || routine.running) continue;
    auto& promise = routine.handle.promise();
    // A routine suspended in frame 12 goes on in frame 13 at the earliest, even if its condition
    // already holds.
    if (promise.suspendedFrame >= frame) continue;
    if (promise.resumeWhen && !promise.resumeWhen()) continue;
    resumeRoutine(routine);
    if (!isAlive()) break;
  }
  releaseStoppedRoutines();
}

// Waits without a time add nothing. With a routine due at 5.0 and a call due at 4.2, the result is
// 4.2.
std::optional<double> Component::nextDueTime() const {
  std::optional<double> earliest;
  const auto consider = [&earliest](double due) { earliest = earliest ? std::min(*earliest, due) : due; };
  for (const auto& routine : routines_) {
    if (routine->stopRequested || routine->running) continue;
    if (const auto& due = routine->handle.promise().resumeAt) consider(*due);
  }
  for (const PendingCall& call : pendingCalls_) consider(call.dueTime);
  return earliest;
}

// Takes the due names out before running them, because a method may queue or cancel calls and so
// change pendingCalls_. A call with zero delay queued in frame 12 first runs in frame 13. Life is
// checked before each call, since an earlier one may destroy the component.
void Component::runDueCalls() {
  const double now = Time::time();
  const std::int64_t frame = Time::frameCount();
  std::vector<std::string> due;
  std::erase_if(pendingCalls_, [&](const PendingCall& call) {
    const bool isDue = call.queuedFrame < frame && call.dueTime <= now + Time::dueTolerance;
    if (isDue) due.push_back(call.method);
    return isDue;
  });
  for (const auto& method : due) {
    if (!isAlive()) return;
    EntryPoint::run([&] { methodTable_.at(method)(); },
                    [&] { return "delayed call " + method + " of " + className(); });
  }
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a running one is kept
// for a later pass. Marking the state done tells holders of the handle that it ended.
void Component::releaseStoppedRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& routine) {
    if (!routine->stopRequested || routine->running) return false;
    routine->state->done = true;
    routine->handle.destroy();
    return true;
  });
}

// The member pointer dispatches virtually, so naming the base method reaches the override.
void Component::callSafely(const char* step, void (Component::*callback)()) {
  EntryPoint::run([&] { (this->*callback)(); }, [&] { return std::string(step) + " of " + className(); });
}

void Component::runAwake() {
  if (awoken_) return;
  // Set before the callback, so awake runs once even if it throws or leads back here. The note to
  // the scene lets the engine queue the component for start.
  awoken_ = true;
  gameObject_->scene().noteAwoken(*this);
  callSafely("awake", &Component::awake);
}

// enabledCalled_ pairs the callbacks: onDisable runs only after a matching onEnable, and neither
// runs twice in a row.
void Component::runEnable() {
  if (enabledCalled_ || !isAlive()) return;
  enabledCalled_ = true;
  callSafely("onEnable", &Component::onEnable);
}

void Component::runDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  callSafely("onDisable", &Component::onDisable);
}

void Component::runStart() {
  if (started_) return;
  started_ = true;
  callSafely("start", &Component::start);
}

// onDisable comes first, while the component still counts as alive; routines and calls it leaves
// behind are then ended too. A component that never woke gets no onDestroy. Marking comes last and
// makes a second call return at once.
void Component::runDestroy() {
  if (!isAlive()) return;
  runDisable();
  stopAllRoutines();
  cancelInvoke();
  if (awoken_) callSafely("onDestroy", &Component::onDestroy);
  markDestroyed();
}

}  // namespace engine
