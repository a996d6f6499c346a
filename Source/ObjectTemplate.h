#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "Engine/Core/GameObject.h"

// A template of scene objects that the scene sets on a component (a tile, a flying coin): it
// builds a fresh copy of the object tree under a parent each time it is instantiated.
class ObjectTemplate {
 public:
  using Build = std::function<engine::GameObject&(engine::GameObject& parent)>;

  ObjectTemplate() = default;
  explicit ObjectTemplate(Build build) : build_(std::move(build)) {}

  explicit operator bool() const { return static_cast<bool>(build_); }

  engine::GameObject& instantiate(engine::GameObject& parent) const {
    if (!build_) throw std::logic_error("an object template was instantiated before the scene set it");
    return build_(parent);
  }

 private:
  Build build_;
};
