#pragma once

#include <memory>
#include <string>

namespace engine {

// A loaded sound. The samples belong to the audio output that loaded them; a clip without
// samples (no device, unreadable file) plays as silence.
class AudioClip {
 public:
  explicit AudioClip(std::string name, std::shared_ptr<void> samples = {})
      : name_(std::move(name)), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<void>& samples() const { return samples_; }

 private:
  std::string name_;
  std::shared_ptr<void> samples_;
};

}  // namespace engine
