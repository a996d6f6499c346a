#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"

namespace engine {

// Decodes image files into sprites with SDL_image.
class SpriteLoader {
 public:
  // Null (logged) when the file cannot be read.
  static std::shared_ptr<const Sprite> load(const std::filesystem::path& file, const std::string& name);
  // The same for an image file held in memory.
  static std::shared_ptr<const Sprite> decode(const std::string& bytes, const std::string& name);
};

}  // namespace engine
