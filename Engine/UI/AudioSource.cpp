/*
 * Both ways of playing end in playOneShot, which clamps the product of the two volumes: 0.8 x 2
 * plays at 1.
 */
#include "Engine/UI/AudioSource.h"

#include <algorithm>

#include "Engine/Core/Engine.h"
#include "Engine/UI/AudioOutput.h"

namespace engine {

void AudioSource::play() { playOneShot(clip); }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || mute) return;
  if (AudioOutput* output = findPlatform<AudioOutput>()) output->playOneShot(*oneShot, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

}  // namespace engine
