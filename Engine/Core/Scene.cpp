/*
 * Owns the root objects of a scene and drives their activation, lookup and removal. Destroying an
 * object and freeing it are separate steps: dead roots stay in the list, skipped by lookups, until
 * releaseDestroyed erases them.
 */
#include "Engine/Core/Scene.h"

#include <utility>

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { destroyAll(); }

GameObject& Scene::createObject(std::string name) {
  roots_.push_back(std::make_unique<GameObject>(std::move(name), *this, nullptr));
  noteStructureChange();
  return *roots_.back();
}

GameObject* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (!root->isAlive() || root->name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    // Several roots may share a name: for "A/B", a root "A" without a child "B" is passed over and
    // the next "A" is tried.
    if (auto* found = root->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::goLive() {
  live_ = true;
  // An index stays valid if activation adds roots and roots_ reallocates; an iterator would not.
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    GameObject& root = *roots_[i];
    if (root.isAlive() && root.activeSelf()) root.propagateActivation(true);
  }
}

void Scene::destroyAll() {
  for (std::size_t i = 0; i < roots_.size(); ++i) GameObject::destroy(roots_[i].get());
}

void Scene::releaseDestroyed() {
  if (!std::exchange(holdsDestroyed_, false)) return;
  noteStructureChange();
  std::erase_if(roots_, [](const auto& root) { return !root->isAlive(); });
  for (const auto& root : roots_) root->releaseDestroyedChildren();
}

}  // namespace engine
