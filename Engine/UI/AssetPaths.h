#pragma once

#include <filesystem>

namespace engine {

// Where the game's sprites and sounds lie: the build's MAHJONG_ASSETS_DIR, else "Assets" beside
// the working directory. The application may pass another folder to the facilities it provides.
class AssetPaths {
 public:
  static std::filesystem::path defaultDirectory();
  static std::filesystem::path sprites(const std::filesystem::path& assets) { return assets / "Sprites"; }
  static std::filesystem::path sounds(const std::filesystem::path& assets) { return assets / "Sounds"; }
};

}  // namespace engine
