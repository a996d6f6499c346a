#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "Engine/Core/Component.h"

namespace engine {

// Plays named states, one at a time, each for its duration; a state may pose the object each
// frame from its normalized time (0 at the start, 1 at the end, held there unless it loops).
// Nothing advances while the component is disabled.
class Animator : public Component {
 public:
  using Pose = std::function<void(GameObject& object, float normalizedTime)>;

  void addState(std::string name, float durationSeconds, Pose pose = {}, bool loop = false);
  bool hasState(const std::string& name) const { return states_.contains(name); }
  // Restarts the state from its beginning; an unknown state logs an error and changes nothing.
  void play(const std::string& name);

  const std::string& currentState() const { return current_; }
  bool isInState(const std::string& name) const { return current_ == name; }
  float normalizedTime() const { return normalizedTime_; }
  bool isPlaying() const;

  void update() override;

 private:
  struct State {
    float duration = 0;
    Pose pose;
    bool loop = false;
  };
  void applyPose();

  std::unordered_map<std::string, State> states_;
  std::string current_;
  float elapsed_ = 0;
  float normalizedTime_ = 0;
};

}  // namespace engine
