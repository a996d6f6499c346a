#pragma once

#include <string>

namespace engine {

// A sound by name. The audio output that gave it reads its samples when it first plays, so that
// naming the sounds a scene will play costs nothing until one sounds.
class AudioClip {
 public:
  explicit AudioClip(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace engine
