#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/UI/AudioClip.h"

namespace engine {

// Plays clips through the engine's AudioOutput at this source's volume; silent without one.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool mute = false;

  void play();
  // Plays at volume x volumeScale; a null clip plays nothing.
  void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
};

}  // namespace engine
