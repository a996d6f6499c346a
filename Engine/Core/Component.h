#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace engine {

class GameObject;

// A behaviour attached to a scene object. Lifecycle, in the order the engine calls it:
// awake (the first time its object is active in a live scene), onEnable, start (before its
// first update), update and lateUpdate each frame, onDisable, onDestroy.
// Routines end when the object is deactivated or destroyed; delayed calls end only with
// destruction, and fire while the object is inactive.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;
  std::string className() const;

  RoutineHandle startRoutine(Routine routine, std::string name = "routine");
  // Starts a routine of this class's table by name; an unknown name logs an error.
  RoutineHandle startRoutine(const std::string& name, Json argument = {});
  void stopRoutine(const RoutineHandle& routine);
  void stopAllRoutines();
  std::size_t runningRoutineCount() const;
  // The earliest game time a timed routine wait or a delayed call of this component falls due.
  std::optional<double> nextDueTime() const;

  // Runs a method of this class's table by name after the given seconds of game time.
  void invoke(const std::string& method, double delaySeconds);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A class that does not override update or lateUpdate is not called for it again after the
  // first time: the base versions only note that they ran.
  virtual void update() { overridesUpdate_ = false; }
  virtual void lateUpdate() { overridesLateUpdate_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool /*hasFocus*/) {}

 protected:
  Component() = default;

  void defineRoutine(std::string name, std::function<Routine(Json)> factory);
  void defineMethod(std::string name, std::function<void()> method);
  template <class T>
  void defineRoutine(std::string name, Routine (T::*routine)()) {
    defineRoutine(std::move(name), [this, routine](const Json&) { return (static_cast<T*>(this)->*routine)(); });
  }
  template <class T>
  void defineRoutine(std::string name, Routine (T::*routine)(Json)) {
    defineRoutine(std::move(name), [this, routine](Json argument) {
      return (static_cast<T*>(this)->*routine)(std::move(argument));
    });
  }
  template <class T>
  void defineMethod(std::string name, void (T::*method)()) {
    defineMethod(std::move(name), [this, method] { (static_cast<T*>(this)->*method)(); });
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Routine::promise_type;

  struct RunningRoutine {
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
    bool running = false;
    bool stopRequested = false;
  };
  struct PendingCall {
    std::string method;
    double dueTime = 0;
    std::int64_t queuedFrame = 0;
  };

  void resumeRoutine(RunningRoutine& routine);
  void finishRoutine(RunningRoutine& routine);
  void resumeDueRoutines();
  void resumeWaiting(Routine::Handle awaiting);
  void runDueCalls();
  void releaseStoppedRoutines();
  bool hasScheduledWork() const { return !routines_.empty() || !pendingCalls_.empty(); }
  // Tells the engine, through the scene, that this component has routines or delayed calls now.
  void noteScheduledWork();

  // Entry points the engine calls; each catches and logs what the component throws.
  void callSafely(const char* step, void (Component::*callback)());
  void runAwake();
  void runEnable();
  void runDisable();
  void runStart();
  void runDestroy();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool overridesUpdate_ = true;
  bool overridesLateUpdate_ = true;
  // Kept by the engine: the place in its frame list, and whether its scheduled list holds this
  // component or is about to.
  std::size_t frameIndex_ = 0;
  bool scheduleListed_ = false;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<PendingCall> pendingCalls_;
  std::unordered_map<std::string, std::function<Routine(Json)>> routineTable_;
  std::unordered_map<std::string, std::function<void()>> methodTable_;
};

}  // namespace engine
