/*
 * Queues scene loads and unloads and carries them out in request order when completeRequests runs.
 * A load builds the scene from its registered entry, makes it live and then announces it; an
 * unload takes the scene off the list, destroys its objects and then announces it. Both raise
 * scenesVersion_ when the list changes.
 */
#include "Engine/Core/SceneManager.h"

#include <algorithm>

#include "Engine/Core/EntryPoint.h"
#include "Engine/Core/Log.h"

namespace engine {

SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder) {
  registry_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back({buildIndex, true, operation});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back({buildIndex, false, operation});
  return operation;
}

Scene* SceneManager::sceneByBuildIndex(int buildIndex) const {
  for (const auto& scene : scenes_) {
    if (scene->buildIndex() == buildIndex) return scene.get();
  }
  return nullptr;
}

void SceneManager::completeRequests() {
  // Taking the whole queue first means that requests made by builders or event listeners land in a
  // new pending_ and wait for the next call.
  const auto requests = std::exchange(pending_, {});
  for (const auto& request : requests) {
    if (request.load) {
      load(request.buildIndex);
    } else {
      unload(request.buildIndex);
    }
    // Also set when the load or unload failed, so a waiting routine does not hang; done does not
    // mean that the scene exists.
    request.operation->isDone = true;
  }
}

void SceneManager::load(int buildIndex) {
  const auto entry = registry_.find(buildIndex);
  if (entry == registry_.end()) {
    Log::error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  scenes_.push_back(std::make_unique<Scene>(buildIndex, entry->second.name));
  ++scenesVersion_;
  Scene& scene = *scenes_.back();
  EntryPoint::run([&] { entry->second.builder(scene); }, [&] { return "building scene " + scene.name(); });
  // Comes after the builder, so components wake with the built tree around them.
  scene.goLive();
  sceneLoaded.emit(scene);
}

void SceneManager::unload(int buildIndex) {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [buildIndex](const auto& scene) { return scene->buildIndex() == buildIndex; });
  if (found == scenes_.end()) {
    Log::error("cannot unload scene " + std::to_string(buildIndex) + ": it is not loaded");
    return;
  }
  // Ownership moves here before the erase: lookups no longer find the scene, yet it lives until
  // the sceneUnloaded listeners have returned.
  std::unique_ptr<Scene> scene = std::move(*found);
  scenes_.erase(found);
  ++scenesVersion_;
  scene->destroyAll();
  sceneUnloaded.emit(*scene);
}

void SceneManager::releaseDestroyed() {
  for (const auto& scene : scenes_) scene->releaseDestroyed();
}

void SceneManager::unloadAll() {
  while (!scenes_.empty()) unload(scenes_.back()->buildIndex());
}

}  // namespace engine
