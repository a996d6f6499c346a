#pragma once

#include <memory>

namespace engine {

// Shared between an object and every Ref to it, so a Ref can tell that its target is gone.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
 public:
  Object() = default;
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool isAlive() const { return alive_; }
  const std::shared_ptr<const LifeToken> lifeToken() const { return life_; }

 protected:
  void markDestroyed() {
    alive_ = false;
    life_->alive = false;
  }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  // The token's flag kept beside the object too: the frame asks every object, and the token
  // lives elsewhere in memory.
  bool alive_ = true;
};

}  // namespace engine
