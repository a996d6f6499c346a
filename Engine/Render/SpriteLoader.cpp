#include "Engine/Render/SpriteLoader.h"

#include <SDL_image.h>

#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlHandles.h"

namespace engine {
namespace {

std::shared_ptr<const Sprite> spriteOf(SurfacePtr decoded, const std::string& source, const std::string& name) {
  if (!decoded) {
    Log::error("sprite " + source + " did not load: " + IMG_GetError());
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::error("sprite " + source + " did not convert: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * rgba->h);
  const auto* pixelRows = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(pixels.data() + row * rowBytes, pixelRows + static_cast<std::size_t>(row) * rgba->pitch, rowBytes);
  }
  return std::make_shared<const Sprite>(name, rgba->w, rgba->h, std::move(pixels));
}

}  // namespace

std::shared_ptr<const Sprite> SpriteLoader::load(const std::filesystem::path& file, const std::string& name) {
  return spriteOf(SurfacePtr(IMG_Load(file.c_str())), file.string(), name);
}

std::shared_ptr<const Sprite> SpriteLoader::decode(const std::string& bytes, const std::string& name) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The decoder closes the source however it ends.
  return spriteOf(SurfacePtr(source ? IMG_Load_RW(source, 1) : nullptr), name, name);
}

}  // namespace engine
