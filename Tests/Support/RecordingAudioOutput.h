/*
 * Stands in for the audio device and keeps a list of what was played. Clips are made from their
 * name alone, and playing one appends an entry that tests later look up by that name.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/UI/AudioOutput.h"

namespace testing_support {

// Every sound the player would hear, with the game time it started.
class RecordingAudioOutput : public engine::AudioOutput {
 public:
  struct Played {
    std::string name;
    double at = 0;
    float volume = 0;
  };

  std::shared_ptr<engine::AudioClip> loadClip(const std::string& name) override {
    return std::make_shared<engine::AudioClip>(name);
  }
  void playOneShot(const engine::AudioClip& clip, float volume) override {
    played.push_back({clip.name(), engine::Time::time(), volume});
  }

  // Entries are in playing order, so this finds the earliest; a sound that was not played gives
  // nullopt.
  std::optional<Played> first(const std::string& name) const {
    for (const Played& sound : played) {
      if (sound.name == name) return sound;
    }
    return std::nullopt;
  }
  // Repeated sounds stay repeated, in playing order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const Played& sound : played) found.push_back(sound.name);
    return found;
  }

  std::vector<Played> played;
};

}  // namespace testing_support
