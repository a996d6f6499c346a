#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Scene.h"

namespace engine {

// Progress of an asynchronous scene load or unload; routines wait on isDone.
struct AsyncOperation {
  bool isDone = false;
};

// Scenes by build index, loaded and unloaded additively; each request completes at the start
// of the next frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager() = default;
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void registerScene(int buildIndex, std::string name, Builder builder);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> unloadSceneAsync(int buildIndex);

  Scene* sceneByBuildIndex(int buildIndex) const;
  std::size_t sceneCount() const { return scenes_.size(); }
  Scene& scene(std::size_t index) const { return *scenes_.at(index); }

  Event<Scene&> sceneLoaded;
  Event<const Scene&> sceneUnloaded;

 private:
  friend class Engine;

  struct Request {
    int buildIndex;
    bool load;
    std::shared_ptr<AsyncOperation> operation;
  };
  struct Entry {
    std::string name;
    Builder builder;
  };

  void completeRequests();
  void load(int buildIndex);
  void unload(int buildIndex);
  void releaseDestroyed();
  void unloadAll();
  // Counts loads and unloads, which change the list of scenes.
  std::uint64_t scenesVersion() const { return scenesVersion_; }

  std::map<int, Entry> registry_;
  std::vector<Request> pending_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::uint64_t scenesVersion_ = 0;
};

}  // namespace engine
