/*
 * Serves RGBA pixels from a buffer kept for life or from a source run on demand. For a source,
 * pixels remembers only a weak reference: callers share one buffer while any of them holds it, and
 * the source runs again once all have let go. A source that throws a standard exception or returns
 * the wrong size is logged and replaced by clear pixels.
 */
#include "Engine/UI/Sprite.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

bool allOpaque(const Sprite::Pixels& rgba) {
  // Alpha is the fourth byte of each pixel; an image without pixels counts as opaque.
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, Pixels rgba)
    : name_(std::move(name)), width_(width), height_(height),
      kept_(std::make_shared<const Pixels>(std::move(rgba))) {
  // Signs are checked on their own, since -1 by -1 would wrap to a byteCount of 4.
  if (width_ < 0 || height_ < 0 || kept_->size() != byteCount()) {
    throw std::invalid_argument("sprite " + name_ + ": pixel data does not match its size");
  }
}

Sprite::Sprite(std::string name, int width, int height, PixelSource source)
    : name_(std::move(name)), width_(width), height_(height), source_(std::move(source)) {
  if (width_ < 0 || height_ < 0 || !source_) throw std::invalid_argument("sprite " + name_ + ": no size or no source");
}

Sprite Sprite::solid(std::string name, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
  Pixels rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return Sprite(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<const Sprite::Pixels> Sprite::pixels() const {
  if (kept_) return kept_;
  if (auto held = made_.lock()) return held;
  auto made = make();
  made_ = made;
  // Noted while the pixels are at hand, so that isOpaque need not run the source again later.
  if (!opaque_) opaque_ = allOpaque(*made);
  return made;
}

std::shared_ptr<const Sprite::Pixels> Sprite::make() const {
  std::string failure;
  try {
    Pixels rgba = source_();
    if (rgba.size() == byteCount()) return std::make_shared<const Pixels>(std::move(rgba));
    failure = "its pixels no longer match its size";
  } catch (const std::exception& error) {
    failure = error.what();
  }
  Log::error("sprite " + name_ + " shows clear: " + failure);
  return std::make_shared<const Pixels>(byteCount(), std::uint8_t{0});
}

bool Sprite::pixelsMade() const { return kept_ || !made_.expired(); }

bool Sprite::isOpaque() const {
  if (!opaque_) opaque_ = allOpaque(*pixels());
  return *opaque_;
}

}  // namespace engine
