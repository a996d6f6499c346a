#include "Engine/Render/SpriteLoader.h"

#include <SDL_image.h>

#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlHandles.h"

namespace engine {

std::shared_ptr<const Sprite> SpriteLoader::load(const std::filesystem::path& file, const std::string& name) {
  SurfacePtr decoded(IMG_Load(file.c_str()));
  if (!decoded) {
    Log::error("sprite " + file.string() + " did not load: " + IMG_GetError());
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::error("sprite " + file.string() + " did not convert: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * rgba->h);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(pixels.data() + row * rowBytes, source + static_cast<std::size_t>(row) * rgba->pitch, rowBytes);
  }
  return std::make_shared<const Sprite>(name, rgba->w, rgba->h, std::move(pixels));
}

}  // namespace engine
