/*
 * Keeps one current state and turns elapsed time into a normalized time that is handed to the
 * state's pose. play resets the clock and poses at 0 at once, without waiting for the next update.
 * A finished state that does not loop is no longer posed.
 */
#include "Engine/UI/Animator.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace engine {

void Animator::addState(std::string name, float durationSeconds, Pose pose, bool loop) {
  // A name already in use has its state replaced. Negative durations become 0.
  states_[std::move(name)] = {std::max(durationSeconds, 0.0f), std::move(pose), loop};
}

void Animator::play(const std::string& name) {
  if (!hasState(name)) {
    Log::error("animator on " + gameObject().name() + " has no state " + name);
    return;
  }
  current_ = name;
  elapsed_ = 0;
  normalizedTime_ = 0;
  applyPose();
}

bool Animator::isPlaying() const {
  const auto state = states_.find(current_);
  return state != states_.end() && (state->second.loop || normalizedTime_ < 1);
}

void Animator::update() {
  const auto state = states_.find(current_);
  if (state == states_.end() || (!state->second.loop && normalizedTime_ >= 1)) return;
  elapsed_ += Time::deltaTime();
  const float duration = state->second.duration;
  // Avoids dividing by zero: such a state jumps to its end on the first update.
  if (duration <= 0) {
    normalizedTime_ = 1;
  } else if (state->second.loop) {
    // Keeps the fractional part: 5 seconds into a 2-second loop is 2.5 rounds, so 0.5.
    normalizedTime_ = elapsed_ / duration - static_cast<float>(static_cast<long>(elapsed_ / duration));
  } else {
    normalizedTime_ = std::min(elapsed_ / duration, 1.0f);
  }
  applyPose();
}

void Animator::applyPose() {
  const auto state = states_.find(current_);
  if (state != states_.end() && state->second.pose) state->second.pose(gameObject(), normalizedTime_);
}

}  // namespace engine
