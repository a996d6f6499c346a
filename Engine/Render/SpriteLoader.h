#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"

namespace engine {

// Decodes image files into sprites with SDL_image.
class SpriteLoader {
 public:
  // Null (logged) when the file cannot be read. A PNG file is decoded only when its pixels are
  // wanted, and again whenever they were let go; its header alone gives the sprite's size.
  static std::shared_ptr<const Sprite> load(const std::filesystem::path& file, const std::string& name);
  // The same for an image file held in memory, decoded at once and kept.
  static std::shared_ptr<const Sprite> decode(const std::string& bytes, const std::string& name);
};

}  // namespace engine
