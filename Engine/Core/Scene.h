#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/GameObject.h"

namespace engine {

// A loaded scene: the roots of its object tree. It becomes live when its load completes;
// components wake only in a live scene.
class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLive() const { return live_; }

  GameObject& createObject(std::string name);
  std::size_t rootCount() const { return roots_.size(); }
  GameObject& root(std::size_t index) const { return *roots_.at(index); }
  // A root by name, or a path of names separated by '/'.
  GameObject* find(std::string_view path) const;
  template <class T>
  T* findComponent(bool includeInactive = true) const {
    for (const auto& root : roots_) {
      if (!root->isAlive()) continue;
      if (auto* match = root->getComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
  }

  // Calls visit for every live object, parents before children, in sibling order.
  template <class Visit>
  void forEachObject(Visit&& visit) const {
    for (const auto& root : roots_) visitTree(*root, visit);
  }

 private:
  friend class Component;
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  template <class Visit>
  static void visitTree(GameObject& object, Visit& visit) {
    if (!object.isAlive()) return;
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) visitTree(object.child(i), visit);
  }
  void goLive();
  void destroyAll();
  void releaseDestroyed();
  // Counts changes of which components the tree holds and in what order, so that the engine
  // walks the tree again only after one.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void noteStructureChange() { ++structureVersion_; }
  void noteDestroyed() { holdsDestroyed_ = true; }
  void noteScheduledWork(Component& component) { gainedWork_.push_back(&component); }
  void noteAwoken(Component& component) { awoken_.push_back(&component); }

  int buildIndex_;
  std::string name_;
  bool live_ = false;
  std::uint64_t structureVersion_ = 0;
  bool holdsDestroyed_ = false;
  // Components that gained routines or delayed calls since the engine last looked.
  std::vector<Component*> gainedWork_;
  // Components woken since the engine last looked; they start in the next step.
  std::vector<Component*> awoken_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
