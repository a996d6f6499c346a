#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Engine/Core/Object.h"

namespace engine {

// Thrown when code reaches through a Ref whose object is gone; the engine catches it
// where it catches everything a routine or callback throws.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A weak reference to a scene object or component: reads as none once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = target->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  // The one way through a link that may be missing: calls action (a callable or a member
  // function) on the target when it is alive, and does nothing otherwise; says whether it was.
  template <class Action, class... Args>
  bool ifAlive(Action&& action, Args&&... args) const {
    T* target = get();
    if (target) std::invoke(std::forward<Action>(action), *target, std::forward<Args>(args)...);
    return target != nullptr;
  }
  // The one way to ask a link that may be missing: whether the target is alive and the question
  // (a callable, a member function or a bool member) holds for it.
  template <class Question, class... Args>
  bool aliveAnd(Question&& question, Args&&... args) const {
    T* target = get();
    return target &&
           static_cast<bool>(std::invoke(std::forward<Question>(question), *target, std::forward<Args>(args)...));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T& checked() const {
    T* target = get();
    if (!target) throw MissingReferenceError("reference to a missing or destroyed object");
    return *target;
  }

  T* target_ = nullptr;
  std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
