#pragma once

#include <filesystem>
#include <string>

#include "Engine/UI/Sprite.h"

namespace engine {

// What the desktop offers in place of a share sheet: the clipboard and picture files.
class DesktopSharing {
 public:
  // False (logged) when there is no clipboard, as with no video driver.
  static bool copyText(const std::string& text);
  // False (logged) when the file cannot be written.
  static bool writeJpeg(const Sprite& picture, const std::filesystem::path& file);
};

}  // namespace engine
