#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Engine/UI/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer (loaded then, see MixerLibrary). The device opens, and a clip's
// samples load, with the first sound played, so that probing for a sound card (a tenth of a
// second and more where there is none) holds up neither the first window nor the start-up.
// Without a device (no sound card, SDL_AUDIODRIVER=dummy failing) it plays nothing.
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
  // The clip's file in the folder; none for a name that is not a plain file name there.
  std::optional<std::filesystem::path> clipFile(const std::string& name) const;
  // The clip's samples, read the first time it plays; null when they cannot be.
  Mix_Chunk* chunkFor(const std::string& name);

  std::filesystem::path directory_;
  // Shared with every loaded chunk, so the device closes after the last chunk is freed.
  std::shared_ptr<Device> device_;
  bool opened_ = false;
  // After the device, so that the chunks are freed first.
  std::unordered_map<std::string, std::shared_ptr<Mix_Chunk>> chunks_;
};

}  // namespace engine
