#pragma once

#include <memory>
#include <string>

#include "Engine/UI/AudioClip.h"

namespace engine {

// The sound device, a platform facility: clips by name ("<directory>/<name>.wav") and one-shot
// playback. Implementations stay silent, never fail, where there is no device.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Null when no clip of that name exists.
  virtual std::shared_ptr<AudioClip> loadClip(const std::string& name) = 0;
  // Plays the clip once at a volume of 0..1 (clamped), overlapping whatever already plays.
  virtual void playOneShot(const AudioClip& clip, float volume) = 0;
};

}  // namespace engine
