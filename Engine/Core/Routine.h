#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

// What waiters of a routine can see of it.
struct RoutineState {
  std::string name;
  bool done = false;
  bool failed = false;
  // Routines waiting for this one; resumed in the same frame it ends.
  std::vector<std::function<void()>> waiters;
};

// Raised in a routine that awaited another routine which failed, so the waiter ends too.
class RoutineAborted : public std::exception {
 public:
  explicit RoutineAborted(std::string awaited) : message_("awaited routine " + std::move(awaited) + " failed") {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A stepwise routine: a coroutine that a component runs frame by frame.
// Coroutine parameters must be taken by value; a reference parameter dangles after the first wait.
class Routine {
 public:
  struct promise_type {
    Component* owner = nullptr;
    std::shared_ptr<RoutineState> state;
    std::function<bool()> resumeWhen;
    // The game time a timed wait ends at; none for other waits.
    std::optional<double> resumeAt;
    std::int64_t suspendedFrame = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    void waitFor(std::function<bool()> condition);
    void waitForRoutine(const std::shared_ptr<RoutineState>& awaited);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it on the awaiting routine's component and resumes when it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const;

 private:
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
  std::shared_ptr<RoutineState> child_;
};

// A started routine as seen from outside; awaitable, empty when nothing was started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  bool done() const { return !state_ || state_->done; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  bool await_ready() const noexcept { return done(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const;

 private:
  std::shared_ptr<RoutineState> state_;
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame at or after the given seconds of game time.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else on the first frame it holds.
// g++ 12 destroys a lambda temporary of a co_await expression twice: a condition that
// captures anything but `this` is bound to a local awaitable before it is awaited.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds seconds(double value) { return {value}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }
inline WaitUntil waitWhile(std::function<bool()> condition) {
  return {[condition = std::move(condition)] { return !condition(); }};
}

}  // namespace engine
