#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "Engine/UI/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer. The device opens with the first sound played, not when the output
// or a clip is made, so that probing for a sound card holds up neither the first window nor the
// scenes' building; a clip's samples are read when it first plays. Without a device (no sound
// card, SDL_AUDIODRIVER=dummy failing) clips have no samples and nothing plays.
class MixerAudioOutput final : public AudioOutput {
 public:
  explicit MixerAudioOutput(std::filesystem::path directory);
  ~MixerAudioOutput() override;

  bool hasDevice();
  std::shared_ptr<AudioClip> loadClip(const std::string& name) override;
  void playOneShot(const AudioClip& clip, float volume) override;

 private:
  struct Device;
  struct Samples;
  int freeChannel() const;
  void openDevice();
  // The clip's chunk, read from its file on first use; null (logged once) when it cannot be.
  Mix_Chunk* chunkOf(Samples& samples);

  std::filesystem::path directory_;
  // Shared with every loaded chunk, so the device closes after the last chunk is freed.
  std::shared_ptr<Device> device_;
  bool opened_ = false;
  std::unordered_set<const void*> ownSamples_;
};

}  // namespace engine
