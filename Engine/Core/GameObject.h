#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Scene;

// A scene object: a name, an active flag, a place in its scene's tree and its components.
// Destruction is immediate for everything observable (callbacks run, Refs read as none, routines
// end); the memory is released at the end of the frame, so loops over children stay valid.
class GameObject final : public Object {
 public:
  GameObject(std::string name, Scene& scene, GameObject* parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }
  GameObject* parent() const { return parent_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  GameObject& createChild(std::string name);
  // Moves this object under another parent, or to the scene's roots for nullptr; keeps its scene.
  void setParent(GameObject* newParent);
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t index) const { return *children_.at(index); }
  // A direct child by name, or a path of names separated by '/'.
  GameObject* findChild(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();

  template <std::derived_from<Component> T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component));
    return added;
  }
  template <class T>
  T* getComponent() const {
    for (ComponentLookup& lookup : lookups_) {
      if (lookup.type != &typeid(T)) continue;
      if (lookup.component && !lookup.component->isAlive()) lookup = findComponent<T>();
      return static_cast<T*>(lookup.match);
    }
    lookups_.push_back(findComponent<T>());
    return static_cast<T*>(lookups_.back().match);
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = getComponent<T>()) return own;
    for (const auto& child : children_) {
      if (!child->isAlive()) continue;
      if (auto* match = child->getComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collectComponents(found, includeInactive);
    return found;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
      if (auto* match = object->getComponent<T>()) return match;
    }
    return nullptr;
  }
  // What a subsystem reads off the object's components, T::of(object), kept until a component is
  // added or destroyed: the draw list asks every object for its graphics each frame.
  template <class T>
  const T& componentSummary() const {
    const T* kept = std::any_cast<T>(&summary_);
    if (!kept || summaryVersion_ != componentsVersion_) {
      summary_ = T::of(*this);
      summaryVersion_ = componentsVersion_;
      kept = std::any_cast<T>(&summary_);
    }
    return *kept;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t index) const { return *components_.at(index); }

  static void destroy(GameObject* object);
  static void destroy(const Ref<GameObject>& object) { destroy(object.get()); }

 private:
  friend class Scene;

  // A getComponent answer, kept because the draw list and the game ask the same objects the same
  // question every frame: the component found (none for a miss) and the match as the asked type,
  // which an interface type reaches by a cross cast. Attaching a component forgets every answer;
  // an answer whose component has been destroyed since is looked up again.
  struct ComponentLookup {
    const std::type_info* type;
    Component* component;
    void* match;
  };

  template <class T>
  ComponentLookup findComponent() const {
    for (const auto& component : components_) {
      if (!component->isAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) {
        return {&typeid(T), component.get(), const_cast<void*>(static_cast<const void*>(match))};
      }
    }
    return {&typeid(T), nullptr, nullptr};
  }
  void attach(std::unique_ptr<Component> component);
  template <class T>
  void collectComponents(std::vector<T*>& found, bool includeInactive) const {
    if (!isAlive() || (!includeInactive && !activeInHierarchy())) return;
    for (const auto& component : components_) {
      if (!component->isAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const auto& child : children_) child->collectComponents(found, includeInactive);
  }
  bool isLive() const;
  // Recomputes the kept activeInHierarchy of this object and its descendants after a change of
  // an active flag, a parent or life; asked far more often than any of those change.
  void refreshActiveInHierarchy();
  void propagateActivation(bool nowActive);
  void destroyTree();
  void releaseDestroyedChildren();
  std::vector<std::unique_ptr<GameObject>>& siblings() const;

  std::string name_;
  Scene* scene_;
  GameObject* parent_;
  bool activeSelf_ = true;
  bool activeInHierarchy_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<ComponentLookup> lookups_;
  std::uint64_t componentsVersion_ = 0;
  mutable std::any summary_;
  mutable std::uint64_t summaryVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
