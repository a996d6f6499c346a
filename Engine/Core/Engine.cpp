#include "Engine/Core/Engine.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "Engine/Core/Component.h"
#include "Engine/Core/EntryPoint.h"

namespace engine {
namespace {

// The engine that runs now; set for the lifetime of an Engine.
Engine* runningEngine = nullptr;

}  // namespace

Engine::Engine(std::uint64_t seed) : random_(seed), previous_(runningEngine) { runningEngine = this; }

Engine::Engine() : Engine(std::random_device{}()) {}

Engine::~Engine() {
  sceneManager_.unloadAll();
  runningEngine = previous_;
}

Engine& Engine::current() {
  if (!runningEngine) throw std::logic_error("no engine is running");
  return *runningEngine;
}

bool Engine::running() { return runningEngine != nullptr; }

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
  if (!frameComponents_ || collectedScenesVersion_ != sceneManager_.scenesVersion()) return false;
  for (std::size_t s = 0; s < sceneManager_.sceneCount(); ++s) {
    if (collectedStructureVersions_[s] != sceneManager_.scene(s).structureVersion()) return false;
  }
  return true;
}

std::shared_ptr<const Engine::ComponentList> Engine::frameComponents() {
  if (componentsCurrent()) return frameComponents_;
  auto components = std::make_shared<ComponentList>();
  collectedStructureVersions_.clear();
  for (std::size_t s = 0; s < sceneManager_.sceneCount(); ++s) {
    const Scene& scene = sceneManager_.scene(s);
    collectedStructureVersions_.push_back(scene.structureVersion());
    scene.forEachObject([&components](GameObject& object) {
      for (std::size_t c = 0; c < object.componentCount(); ++c) components->push_back(&object.component(c));
    });
  }
  collectedScenesVersion_ = sceneManager_.scenesVersion();
  frameComponents_ = std::move(components);
  return frameComponents_;
}

void Engine::step(float deltaSeconds) {
  clock_.frameCount += 1;
  clock_.deltaTime = deltaSeconds;
  clock_.time += deltaSeconds;

  drainMainThread();
  runDueTasks();
  sceneManager_.completeRequests();
  const std::shared_ptr<const ComponentList> held = frameComponents();
  const ComponentList& components = *held;

  // Components are only freed at the end of the frame, so the pointers stay valid;
  // each is checked for life and activity right before its call.
  for (Component* component : components) {
    if (!component->started_ && component->awoken_ && component->isActiveAndEnabled()) component->runStart();
  }
  for (Component* component : components) {
    if (component->started_ && component->overridesUpdate_ && component->isActiveAndEnabled()) {
      component->callSafely("update", &Component::update);
    }
  }
  for (Component* component : components) {
    if (component->isAlive() && component->hasScheduledWork()) {
      component->resumeDueRoutines();
      if (component->isAlive()) component->runDueCalls();
    }
  }
  for (Component* component : components) {
    if (component->started_ && component->overridesLateUpdate_ && component->isActiveAndEnabled()) {
      component->callSafely("lateUpdate", &Component::lateUpdate);
    }
  }
  sceneManager_.releaseDestroyed();
}

std::optional<double> Engine::secondsUntilNextDue() {
  const std::shared_ptr<const ComponentList> components = frameComponents();
  std::optional<double> earliest;
  if (!timedTasks_.empty()) earliest = timedTasks_.begin()->first;
  for (const Component* component : *components) {
    if (!component->isAlive()) continue;
    if (const auto due = component->nextDueTime()) earliest = earliest ? std::min(*earliest, *due) : *due;
  }
  if (!earliest) return std::nullopt;
  return std::max(0.0, *earliest - clock_.time);
}

void Engine::setApplicationFocus(bool hasFocus) {
  const std::shared_ptr<const ComponentList> components = frameComponents();
  for (Component* component : *components) {
    if (!component->isActiveAndEnabled()) continue;
    EntryPoint::run([&] { component->onApplicationFocus(hasFocus); },
                    [&] { return "onApplicationFocus of " + component->className(); });
  }
}

}  // namespace engine
