#pragma once

#include <filesystem>

#include "Engine/UI/AssetPaths.h"

namespace engine {

class Engine;

// Provides the platform facilities the renderer layer implements: SpriteLibrary (PNG files
// through SDL_image), FontMetrics (the window's fonts), AudioOutput (SDL_mixer, silent without a
// device) and UIInput. Needs no window: the headless game and tests use it too.
class RenderFacilities {
 public:
  static void provide(Engine& engine, const std::filesystem::path& assetsDirectory = AssetPaths::defaultDirectory());
};

}  // namespace engine
