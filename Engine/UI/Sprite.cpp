#include "Engine/UI/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

bool allOpaque(const std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), opaque_(allOpaque(pixels_)) {
  if (width_ < 0 || height_ < 0 || pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
    throw std::invalid_argument("sprite " + name_ + ": pixel data does not match its size");
  }
}

Sprite Sprite::solid(std::string name, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return Sprite(std::move(name), width, height, std::move(rgba));
}

}  // namespace engine
