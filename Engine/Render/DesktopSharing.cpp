/*
 * Puts text on the clipboard and writes sprites as JPEG files through SDL. Both calls answer false
 * and log SDL's message on failure.
 */
#include "Engine/Render/DesktopSharing.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlHandles.h"

namespace engine {
namespace {

constexpr int jpegQuality = 90;

}  // namespace

bool DesktopSharing::copyText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::error(std::string("clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool DesktopSharing::writeJpeg(const Sprite& picture, const std::filesystem::path& file) {
  // SDL only reads the pixels here, whatever its signature says.
  const auto held = picture.pixels();
  void* pixels = const_cast<std::uint8_t*>(held->data());
  // The surface borrows the pixels without copying them, so held must outlive it. A row is four
  // bytes a pixel: a width of 100 gives 400.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width(), picture.height(), 32,
                                                        picture.width() * 4, SDL_PIXELFORMAT_RGBA32));
  // IMG_GetError reads SDL's own error, so the message also covers a surface that was not made.
  if (!surface || IMG_SaveJPG(surface.get(), file.c_str(), jpegQuality) != 0) {
    Log::error("picture " + file.string() + " was not written: " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
