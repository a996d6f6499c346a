/*
 * Keeps the scene tree, the active state of its objects and the callbacks that follow from both. A
 * change first updates the flags of the whole subtree, then runs component callbacks if the object
 * is live, so callbacks see the new state. Destroying an object only marks it and its subtree; the
 * owning lists let go of them later, in a separate pass. Callbacks may add components or children,
 * so loops that run them go by index.
 */
#include "Engine/Core/GameObject.h"

#include <algorithm>

#include "Engine/Core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene, GameObject* parent)
    : name_(std::move(name)), scene_(&scene), parent_(parent), activeInHierarchy_(!parent || parent->activeInHierarchy_) {}

GameObject::~GameObject() = default;

void GameObject::refreshActiveInHierarchy() {
  // Parents are computed before children, since each child reads its parent's fresh value.
  activeInHierarchy_ = activeSelf_ && isAlive() && (!parent_ || parent_->activeInHierarchy_);
  for (const auto& child : children_) child->refreshActiveInHierarchy();
}

bool GameObject::isLive() const { return scene_->isLive() && isAlive(); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || !isAlive()) return;
  // Under an inactive parent the flag is stored, but nothing changes in effect, so no callbacks
  // run.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  refreshActiveInHierarchy();
  if (parentActive && isLive()) propagateActivation(active);
}

void GameObject::propagateActivation(bool nowActive) {
  // Components are visited by index: a callback may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (!component.isAlive()) continue;
    if (nowActive) {
      component.runAwake();
      // Checked after runAwake, which may itself have disabled the component or deactivated the
      // object.
      if (component.enabled() && activeInHierarchy()) component.runEnable();
    } else {
      component.runDisable();
      component.stopAllRoutines();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // A child switched off by its own flag stays inactive either way, so its subtree is skipped.
    if (child.isAlive() && child.activeSelf_) child.propagateActivation(nowActive);
  }
}

GameObject& GameObject::createChild(std::string name) {
  children_.push_back(std::make_unique<GameObject>(std::move(name), *scene_, this));
  scene_->noteStructureChange();
  return *children_.back();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::setParent(GameObject* newParent) {
  if (newParent == parent_ || newParent == this) return;
  // Walking up from the new parent finds this object if the parent lies below it; such a move
  // would close a cycle.
  for (const GameObject* ancestor = newParent; ancestor; ancestor = ancestor->parent_) {
    if (ancestor == this) return;
  }
  const bool wasActive = activeInHierarchy();
  // siblings() depends on parent_, so the old list is fetched before parent_ changes and the new
  // one after.
  auto& oldSiblings = siblings();
  const auto found = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                                  [this](const auto& sibling) { return sibling.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object.
  std::unique_ptr<GameObject> self = std::move(*found);
  oldSiblings.erase(found);
  parent_ = newParent;
  siblings().push_back(std::move(self));
  scene_->noteStructureChange();
  refreshActiveInHierarchy();
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && isLive()) propagateActivation(nowActive);
}

GameObject* GameObject::findChild(std::string_view path) const {
  const auto slash = path.find('/');
  // For "Panel/Title/Text" the head is "Panel" and the recursion gets "Title/Text". If that fails,
  // the search goes on to a later child of the same name.
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (!child->isAlive() || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    if (auto* found = child->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int GameObject::siblingIndex() const {
  const auto& list = siblings();
  const auto found =
      std::find_if(list.begin(), list.end(), [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<int>(found - list.begin());
}

void GameObject::setSiblingIndex(int index) {
  auto& list = siblings();
  const int from = siblingIndex();
  // The index counts after removal: moving A to 2 in A B C D gives B C A D. Out-of-range values go
  // to the nearest end.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
  scene_->noteStructureChange();
}

void GameObject::setAsLastSibling() { setSiblingIndex(static_cast<int>(siblings().size()) - 1); }

void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

void GameObject::attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(std::move(component));
  // A remembered miss would otherwise hide the new component from getComponent.
  lookups_.clear();
  ++componentsVersion_;
  scene_->noteStructureChange();
  Component& added = *components_.back();
  // On an inactive object these calls wait until propagateActivation reaches it.
  if (isLive() && activeInHierarchy()) {
    added.runAwake();
    if (added.enabled() && added.isAlive()) added.runEnable();
  }
}

void GameObject::destroy(GameObject* object) {
  if (!object || !object->isAlive()) return;
  object->destroyTree();
}

void GameObject::destroyTree() {
  // Children go first, so their components get runDestroy while this object still counts as alive.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->destroyTree();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->runDestroy();
  // Makes componentSummary rebuild its kept value.
  ++componentsVersion_;
  markDestroyed();
  refreshActiveInHierarchy();
  scene_->noteDestroyed();
}

void GameObject::releaseDestroyedChildren() {
  // Erasing a child frees its whole subtree; only survivors need searching further.
  std::erase_if(children_, [](const auto& child) { return !child->isAlive(); });
  for (const auto& child : children_) child->releaseDestroyedChildren();
}

}  // namespace engine
