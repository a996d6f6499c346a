#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"

namespace engine {

class Component;
class Scene;

struct FrameClock {
  double time = 0;
  float deltaTime = 0;
  std::int64_t frameCount = 0;
};

// The running engine: scenes, game time, the main-thread queue and the random source.
// One engine runs at a time; the static facades (Time, Random::shared, MainThread) read it.
class Engine {
 public:
  explicit Engine(std::uint64_t seed);
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool running();

  SceneManager& sceneManager() { return sceneManager_; }
  Random& random() { return random_; }
  const FrameClock& clock() const { return clock_; }
  std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return mainThreadQueue_; }
  double realtimeSinceStartup() const;

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int count) { vSyncCount_ = count; }

  // The platform facilities of this run (key-value store, network, audio...), one per type;
  // the application provides them before the first scene loads. Read them with
  // engine::platform<T>() or engine::findPlatform<T>() below.
  template <class T>
  void provide(std::shared_ptr<T> facility) {
    platform_[std::type_index(typeid(T))] = std::move(facility);
  }

  // One frame: posted work, tasks of runAt that are due, scene requests, start, update,
  // routines and delayed calls, late update, then release of what was destroyed.
  void step(float deltaSeconds);
  // Runs a task at the start of the first frame at or after the given game time, never in the
  // frame that scheduled it; tasks of equal time run in the order they were scheduled. Call on
  // the main thread.
  void runAt(double gameTime, std::function<void()> task);
  // Game seconds until the earliest timed routine wait, delayed call or task of runAt falls due;
  // none when nothing is scheduled.
  std::optional<double> secondsUntilNextDue();
  void setApplicationFocus(bool hasFocus);

 private:
  using ComponentList = std::vector<Component*>;
  // Every component of the loaded scenes in tree order, and the parts of it that each loop of
  // the step walks, in the same order: most components start once, never update and schedule
  // nothing, and a frame at rest should not visit them.
  struct FrameLists {
    ComponentList all;
    // Woken but not started: one that wakes later is merged in by the step.
    ComponentList unstarted;
    // Started ones whose class updates, or late-updates.
    ComponentList updating;
    ComponentList lateUpdating;
    // Those with routines or delayed calls; one that gains some later is merged in by the step.
    ComponentList scheduled;
  };

  void drainMainThread();
  void runDueTasks();
  // Walked again only after the scenes or their trees changed. Callers hold the lists they got:
  // a callback may cause new ones.
  std::shared_ptr<FrameLists> frameLists();
  bool componentsCurrent() const;
  // Starts what is due to; those that start join the update lists in tree order.
  void runStarts(FrameLists& lists, bool current);
  static bool byTreeOrder(const Component* a, const Component* b);
  static void joinInTreeOrder(ComponentList& list, const ComponentList& added, bool Component::*overrides);
  void runUpdates(ComponentList& components, bool Component::*overrides, const char* step,
                  void (Component::*callback)());
  void runScheduledWork(FrameLists& lists, bool current);
  static std::size_t positionOf(const ComponentList& list, const Component* component);
  // Moves the components the scenes noted since (woken, or with new routines or delayed calls)
  // into a list of the frame, in tree order; returns whether any came.
  bool takeNoted(const FrameLists& lists, std::vector<Component*> Scene::*noted, ComponentList& into);

  SceneManager sceneManager_;
  Random random_;
  FrameClock clock_;
  std::shared_ptr<MainThreadQueue> mainThreadQueue_ = std::make_shared<MainThreadQueue>();
  std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
  int targetFrameRate_ = 60;
  int vSyncCount_ = 1;
  std::shared_ptr<FrameLists> frameLists_;
  std::uint64_t collectedScenesVersion_ = 0;
  std::vector<std::uint64_t> collectedStructureVersions_;
  struct TimedTask {
    std::int64_t scheduledFrame;
    std::function<void()> run;
  };
  std::multimap<double, TimedTask> timedTasks_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> platform_;
  Engine* previous_ = nullptr;

  template <class T>
  friend T* findPlatform(const Engine& engine);
};

// The one way to reach a platform facility. findPlatform is for a facility a run may leave out
// (tests provide only what they use); platform is for one the code cannot work without, and a
// missing one is a wiring fault: it throws std::logic_error, which the engine logs where it
// catches what a callback throws.
template <class T>
T* findPlatform(const Engine& engine) {
  const auto found = engine.platform_.find(std::type_index(typeid(T)));
  return found == engine.platform_.end() ? nullptr : static_cast<T*>(found->second.get());
}

// The running engine's facility, or nullptr when none was provided or no engine runs.
template <class T>
T* findPlatform() {
  return Engine::running() ? findPlatform<T>(Engine::current()) : nullptr;
}

template <class T>
T& platform(const Engine& engine) {
  if (T* facility = findPlatform<T>(engine)) return *facility;
  throw std::logic_error(std::string("no platform facility ") + typeid(T).name());
}

template <class T>
T& platform() {
  return platform<T>(Engine::current());
}

}  // namespace engine
