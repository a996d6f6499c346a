/*
 * Drives the frame: step advances the clock, runs posted and timed tasks, completes scene
 * requests, then walks cached component lists for start, update, scheduled work and late update.
 * The lists are rebuilt when a scene's version changes. Between rebuilds, scenes note components
 * that woke or gained work, and takeNoted merges them in. Tree order, held in frameIndex_, is the
 * sort key throughout, and the merges and searches depend on it.
 */
#include "Engine/Core/Engine.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <stdexcept>

#include "Engine/Core/Component.h"
#include "Engine/Core/EntryPoint.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"

namespace engine {
namespace {

// The engine that runs now; set for the lifetime of an Engine.
Engine* runningEngine = nullptr;

}  // namespace

// Remembers the engine that ran before, so engines must be destroyed in reverse order of creation
// for the pointer to be restored properly.
Engine::Engine(std::uint64_t seed) : random_(seed), previous_(runningEngine) { runningEngine = this; }

Engine::Engine() : Engine(std::random_device{}()) {}

Engine::~Engine() {
  // Scenes go while this engine is still the running one, because destroy callbacks may reach it
  // through current().
  sceneManager_.unloadAll();
  runningEngine = previous_;
}

Engine& Engine::current() {
  if (!runningEngine) throw std::logic_error("no engine is running");
  return *runningEngine;
}

bool Engine::running() { return runningEngine != nullptr; }

// Measures wall time on a steady clock, so it moves on even when no step runs.
double Engine::realtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void Engine::drainMainThread() {
  for (auto& task : mainThreadQueue_->takeAll()) {
    EntryPoint::run(task, [] { return std::string("main-thread task"); });
  }
}

void Engine::runAt(double gameTime, std::function<void()> task) {
  timedTasks_.emplace(gameTime, TimedTask{clock_.frameCount, std::move(task)});
}

// Tasks are sorted by time, so the walk ends at the first one in the future. A task is moved out
// and erased before it runs, since it may change the map. One scheduled by a task in frame 10
// carries 10 and is passed over until frame 11, which also keeps the restart from looping forever.
void Engine::runDueTasks() {
  for (auto it = timedTasks_.begin(); it != timedTasks_.end() && it->first <= clock_.time;) {
    if (it->second.scheduledFrame >= clock_.frameCount) {
      ++it;
      continue;
    }
    const auto run = std::move(it->second.run);
    timedTasks_.erase(it);
    EntryPoint::run(run, [] { return std::string("scheduled task"); });
    // The task may have scheduled more; start over from the earliest.
    it = timedTasks_.begin();
  }
}

bool Engine::componentsCurrent() const {
  // The scene version is compared first: when it matches, the stored structure versions line up
  // with the scenes and can be indexed.
  if (!frameLists_ || collectedScenesVersion_ != sceneManager_.scenesVersion()) return false;
  for (std::size_t s = 0; s < sceneManager_.sceneCount(); ++s) {
    if (collectedStructureVersions_[s] != sceneManager_.scene(s).structureVersion()) return false;
  }
  return true;
}

// Builds a new object instead of editing the old one, so a caller in the middle of a walk keeps
// its own lists intact.
std::shared_ptr<Engine::FrameLists> Engine::frameLists() {
  if (componentsCurrent()) return frameLists_;
  auto lists = std::make_shared<FrameLists>();
  collectedStructureVersions_.clear();
  for (std::size_t s = 0; s < sceneManager_.sceneCount(); ++s) {
    Scene& scene = sceneManager_.scene(s);
    collectedStructureVersions_.push_back(scene.structureVersion());
    // The full walk below finds these components itself, so the pending notes are dropped.
    scene.gainedWork_.clear();
    scene.awoken_.clear();
    scene.forEachObject([&lists](GameObject& object) {
      for (std::size_t c = 0; c < object.componentCount(); ++c) {
        Component& component = object.component(c);
        component.frameIndex_ = lists->all.size();
        lists->all.push_back(&component);
        // Components that have not woken are left out; they arrive later through the scene's
        // awoken_ notes.
        if (!component.started_ && component.awoken_) lists->unstarted.push_back(&component);
        if (component.started_ && component.overridesUpdate_) lists->updating.push_back(&component);
        if (component.started_ && component.overridesLateUpdate_) lists->lateUpdating.push_back(&component);
        component.scheduleListed_ = component.isAlive() && component.hasScheduledWork();
        if (component.scheduleListed_) lists->scheduled.push_back(&component);
      }
    });
  }
  collectedScenesVersion_ = sceneManager_.scenesVersion();
  frameLists_ = std::move(lists);
  return frameLists_;
}

void Engine::step(float deltaSeconds) {
  clock_.frameCount += 1;
  clock_.deltaTime = deltaSeconds;
  clock_.time += deltaSeconds;

  drainMainThread();
  runDueTasks();
  sceneManager_.completeRequests();
  // Taken after the scene requests, so a scene loaded in this step also starts and updates in it.
  const std::shared_ptr<FrameLists> held = frameLists();
  FrameLists& lists = *held;

  // Components are only freed at the end of the frame, so the pointers stay valid;
  // each is checked for life and activity right before its call.
  runStarts(lists, held == frameLists_);
  runUpdates(lists.updating, &Component::overridesUpdate_, "update", &Component::update);
  // Compared again because a callback may have had the lists rebuilt. The notes and frameIndex_
  // values then belong to the newer lists, and merging them into the held ones would break their
  // order.
  runScheduledWork(lists, held == frameLists_);
  runUpdates(lists.lateUpdating, &Component::overridesLateUpdate_, "lateUpdate", &Component::lateUpdate);
  sceneManager_.releaseDestroyed();
}

// The loops below drop what will never need their call again.
void Engine::runStarts(FrameLists& lists, bool current) {
  ComponentList& unstarted = lists.unstarted;
  if (current) takeNoted(lists, &Scene::awoken_, unstarted);
  bool anyStarted = false;
  for (std::size_t i = 0; i < unstarted.size(); ++i) {
    Component* component = unstarted[i];
    if (component->started_ || !component->isActiveAndEnabled()) continue;
    component->runStart();
    // Flags that the update lists need a merge; a frame without starts skips that work.
    anyStarted = true;
    // A start that woke components further down the tree starts them in this frame too.
    if (current && takeNoted(lists, &Scene::awoken_, unstarted)) i = positionOf(unstarted, component);
  }
  if (!anyStarted) return;
  ComponentList started;
  // The list is in tree order, so the started ones are collected in that order too, as the merge
  // below requires.
  std::erase_if(unstarted, [&started](Component* component) {
    if (component->started_) started.push_back(component);
    return component->started_;
  });
  joinInTreeOrder(lists.updating, started, &Component::overridesUpdate_);
  joinInTreeOrder(lists.lateUpdating, started, &Component::overridesLateUpdate_);
}

bool Engine::byTreeOrder(const Component* a, const Component* b) { return a->frameIndex_ < b->frameIndex_; }

// Merges two lists already in tree order, after dropping added components that lack the override.
// Indices 2 and 7 joined to 1 and 5 give 1, 2, 5, 7.
void Engine::joinInTreeOrder(ComponentList& list, const ComponentList& added, bool Component::*overrides) {
  ComponentList joined;
  joined.reserve(list.size() + added.size());
  std::copy_if(added.begin(), added.end(), std::back_inserter(joined),
               [overrides](const Component* component) { return component->*overrides; });
  const auto middle = joined.size();
  joined.insert(joined.end(), list.begin(), list.end());
  std::inplace_merge(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(middle), joined.end(), byTreeOrder);
  list = std::move(joined);
}

// Calls and compacts in one pass: kept trails i, and survivors move down. The base update clears
// its flag, so a class without an override leaves after its first call. Inactive components stay,
// since they may become active again.
void Engine::runUpdates(ComponentList& components, bool Component::*overrides, const char* step,
                        void (Component::*callback)()) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (component->started_ && component->*overrides && component->isActiveAndEnabled()) {
      component->callSafely(step, callback);
    }
    if (component->*overrides && component->isAlive()) components[kept++] = component;
  }
  components.resize(kept);
}

void Engine::runScheduledWork(FrameLists& lists, bool current) {
  ComponentList& scheduled = lists.scheduled;
  if (current) takeNoted(lists, &Scene::gainedWork_, scheduled);
  for (std::size_t i = 0; i < scheduled.size(); ++i) {
    Component* component = scheduled[i];
    // Activity is not asked for, because delayed calls also fire on inactive objects. Life is
    // checked again after the routines, as one of them may destroy the component.
    if (component->isAlive() && component->hasScheduledWork()) {
      component->resumeDueRoutines();
      if (component->isAlive()) component->runDueCalls();
    }
    // Work gained further down the tree still runs this frame, as it would in a walk of the tree.
    if (current && takeNoted(lists, &Scene::gainedWork_, scheduled)) i = positionOf(scheduled, component);
  }
  // With newer lists in place, scheduleListed_ describes those, so it must not be changed from
  // here.
  if (!current) return;
  std::erase_if(scheduled, [](Component* component) {
    // Clearing the flag for components that leave lets their next routine or call be reported
    // again.
    component->scheduleListed_ = component->isAlive() && component->hasScheduledWork();
    return !component->scheduleListed_;
  });
}

// Finds the current component again after an insertion. If component 3 is being handled and 1 and
// 5 come in, the index moves to 3's new place: 5 runs in this pass, while 1 waits for the next
// frame.
std::size_t Engine::positionOf(const ComponentList& list, const Component* component) {
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), component) - list.begin());
}

// Empties the scenes' notes and inserts them by binary search, so the target list must be sorted
// by frameIndex_.
bool Engine::takeNoted(const FrameLists& lists, std::vector<Component*> Scene::*noted, ComponentList& into) {
  bool taken = false;
  for (std::size_t s = 0; s < sceneManager_.sceneCount(); ++s) {
    std::vector<Component*>& waiting = sceneManager_.scene(s).*noted;
    // Asked after every call of a loop: most of the time nothing came.
    if (waiting.empty()) continue;
    for (Component* component : std::exchange(waiting, {})) {
      // The index alone proves nothing, because a new component starts with 0. The slot must also
      // hold this very component.
      const bool inFrame = component->frameIndex_ < lists.all.size() && lists.all[component->frameIndex_] == component;
      if (!inFrame) {
        // Added after the lists were made: the next lists hold it.
        component->scheduleListed_ = false;
        continue;
      }
      const auto at = std::lower_bound(into.begin(), into.end(), component, byTreeOrder);
      // Already listed, so a second insertion would handle it twice.
      if (at != into.end() && *at == component) continue;
      into.insert(at, component);
      taken = true;
    }
  }
  return taken;
}

// Also asks the noted components, which may not have been merged into the scheduled list yet. With
// the clock at 12.0, work due at 12.5 gives 0.5 and overdue work gives 0.
std::optional<double> Engine::secondsUntilNextDue() {
  const std::shared_ptr<FrameLists> lists = frameLists();
  std::optional<double> earliest;
  if (!timedTasks_.empty()) earliest = timedTasks_.begin()->first;
  const auto consider = [&earliest](const Component* component) {
    if (!component->isAlive()) return;
    if (const auto due = component->nextDueTime()) earliest = earliest ? std::min(*earliest, *due) : *due;
  };
  for (const Component* component : lists->scheduled) consider(component);
  for (std::size_t s = 0; s < sceneManager_.sceneCount(); ++s) {
    for (const Component* component : sceneManager_.scene(s).gainedWork_) consider(component);
  }
  if (!earliest) return std::nullopt;
  return std::max(0.0, *earliest - clock_.time);
}

void Engine::setApplicationFocus(bool hasFocus) {
  const std::shared_ptr<FrameLists> lists = frameLists();
  for (Component* component : lists->all) {
    // Checked right before the call, since an earlier callback may have disabled or destroyed this
    // component.
    if (!component->isActiveAndEnabled()) continue;
    EntryPoint::run([&] { component->onApplicationFocus(hasFocus); },
                    [&] { return "onApplicationFocus of " + component->className(); });
  }
}

}  // namespace engine
