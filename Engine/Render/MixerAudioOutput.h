#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "Engine/UI/AudioOutput.h"

namespace engine {

// Sound through SDL_mixer (loaded then, see MixerLibrary). The device opens with the first clip,
// not when the output is made, so that probing for a sound card does not hold up the first
// window. Without a device (no
// sound card, SDL_AUDIODRIVER=dummy failing) it loads clips without samples and plays nothing.
class MixerAudioOutput final : public AudioOutput {
 public:
  explicit MixerAudioOutput(std::filesystem::path directory);
  ~MixerAudioOutput() override;

  bool hasDevice();
  std::shared_ptr<AudioClip> loadClip(const std::string& name) override;
  void playOneShot(const AudioClip& clip, float volume) override;

 private:
  struct Device;
  int freeChannel() const;
  void openDevice();

  std::filesystem::path directory_;
  // Shared with every loaded chunk, so the device closes after the last chunk is freed.
  std::shared_ptr<Device> device_;
  bool opened_ = false;
  std::unordered_set<const void*> ownChunks_;
};

}  // namespace engine
