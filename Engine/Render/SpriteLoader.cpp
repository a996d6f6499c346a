/*
 * Turns image files and in-memory images into sprites of tightly packed RGBA pixels. A file's size
 * comes from its PNG header when that is usable, otherwise from one full decode whose pixels are
 * dropped; either way the sprite is given a function that decodes the file when called. Images in
 * memory are decoded at once and their pixels moved into the sprite. Both routes share one
 * conversion helper, which logs failures.
 */
#include "Engine/Render/SpriteLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlHandles.h"

namespace engine {
namespace {

// The signature, then the IHDR chunk's length and type, then its width and height.
constexpr std::array<unsigned char, 16> pngStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
// Larger sides are left to the decoder to refuse.
constexpr std::uint32_t largestSide = 1 << 14;

std::uint32_t bigEndian(const unsigned char* bytes) {
  // Each byte is unsigned before it is shifted, so a first byte of 0x80 or more cannot reach an
  // int's sign bit. Bytes 0, 0, 1, 44 give 256 + 44 = 300.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The decoded surface's pixels as tightly packed RGBA rows; none (logged) when it did not decode.
std::optional<Sprite::Pixels> rgbaOf(SurfacePtr decoded, const std::string& source, int& width, int& height) {
  if (!decoded) {
    Log::error("sprite " + source + " did not load: " + IMG_GetError());
    return std::nullopt;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::error("sprite " + source + " did not convert: " + SDL_GetError());
    return std::nullopt;
  }
  width = rgba->w;
  height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  Sprite::Pixels pixels(rowBytes * rgba->h);
  const auto* pixelRows = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are copied one by one because a surface's pitch may exceed its row bytes: at width 3 and
  // pitch 16, row 2 is read from byte 32 and written to byte 24.
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(pixels.data() + row * rowBytes, pixelRows + static_cast<std::size_t>(row) * rgba->pitch, rowBytes);
  }
  return pixels;
}

Sprite::Pixels decodeFile(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  auto pixels = rgbaOf(SurfacePtr(IMG_Load(file.c_str())), file.string(), width, height);
  if (!pixels) throw std::runtime_error("the file " + file.string() + " no longer decodes");
  return std::move(*pixels);
}

struct Size {
  int width;
  int height;
};

// The size a PNG file's header gives; none when the file is no PNG.
std::optional<Size> pngSize(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::array<unsigned char, pngStart.size() + 8> header{};
  if (!stream.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (!std::equal(pngStart.begin(), pngStart.end(), header.begin())) return std::nullopt;
  const std::uint32_t width = bigEndian(header.data() + pngStart.size());
  const std::uint32_t height = bigEndian(header.data() + pngStart.size() + 4);
  // A side of 16384 passes and 16385 does not; the bound also keeps both casts to int in range.
  if (width == 0 || height == 0 || width > largestSide || height > largestSide) return std::nullopt;
  return Size{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::shared_ptr<const Sprite> SpriteLoader::load(const std::filesystem::path& file, const std::string& name) {
  // The path is captured by value because the sprite keeps this function after the call returns. A
  // PNG with a good header but undecodable data still yields a sprite; decodeFile throws when its
  // pixels are asked for.
  auto source = [file] { return decodeFile(file); };
  if (const auto size = pngSize(file)) return std::make_shared<const Sprite>(name, size->width, size->height, source);
  int width = 0;
  int height = 0;
  if (!rgbaOf(SurfacePtr(IMG_Load(file.c_str())), file.string(), width, height)) return nullptr;
  return std::make_shared<const Sprite>(name, width, height, source);
}

std::shared_ptr<const Sprite> SpriteLoader::decode(const std::string& bytes, const std::string& name) {
  // The stream reads the bytes in place, so they need to last only until decoding ends below. A
  // null stream becomes a null surface, which rgbaOf logs and turns into no pixels.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  int width = 0;
  int height = 0;
  // The decoder closes the source however it ends.
  auto pixels = rgbaOf(SurfacePtr(source ? IMG_Load_RW(source, 1) : nullptr), name, width, height);
  if (!pixels) return nullptr;
  return std::make_shared<const Sprite>(name, width, height, std::move(*pixels));
}

}  // namespace engine
