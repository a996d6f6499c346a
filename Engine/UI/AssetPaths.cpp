/*
 * The macro settles the folder at compile time; without it each call asks for the working
 * directory anew.
 */
#include "Engine/UI/AssetPaths.h"

namespace engine {

std::filesystem::path AssetPaths::defaultDirectory() {
#ifdef MAHJONG_ASSETS_DIR
  return MAHJONG_ASSETS_DIR;
#else
  return std::filesystem::current_path() / "Assets";
#endif
}

}  // namespace engine
