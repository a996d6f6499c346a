#include "Engine/UI/SpriteCompositing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Rgba = std::array<float, 4>;

Rgba pixelAt(const Sprite* sprite, int column, int row) {
  if (!sprite || column >= sprite->width() || row >= sprite->height()) return {0, 0, 0, 0};
  const auto at = static_cast<std::size_t>((row * sprite->width() + column) * 4);
  Rgba colour{};
  for (std::size_t c = 0; c < 4; ++c) colour[c] = sprite->pixels()[at + c] / 255.0f;
  return colour;
}

std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

std::shared_ptr<const Sprite> SpriteCompositing::stack(const Sprite* bottom, const Sprite* top, int width, int height,
                                                       std::string name) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Rgba under = pixelAt(bottom, column, row);
      const Rgba over = pixelAt(top, column, row);
      const float alpha = over[3] + under[3] * (1 - over[3]);
      const auto out = static_cast<std::size_t>((row * width + column) * 4);
      for (std::size_t c = 0; c < 3; ++c) {
        const float colour = alpha > 0 ? (over[c] * over[3] + under[c] * under[3] * (1 - over[3])) / alpha : 0;
        pixels[out + c] = toByte(colour);
      }
      pixels[out + 3] = toByte(alpha);
    }
  }
  return std::make_shared<const Sprite>(std::move(name), width, height, std::move(pixels));
}

std::shared_ptr<const Sprite> SpriteCompositing::withoutCovered(const Sprite& picture, const Sprite& cover,
                                                                int offsetX, int offsetY, std::string name) {
  std::vector<std::uint8_t> pixels = picture.pixels();
  for (int row = 0; row < cover.height(); ++row) {
    for (int column = 0; column < cover.width(); ++column) {
      const int x = column + offsetX;
      const int y = row + offsetY;
      if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
      const auto under = static_cast<std::size_t>((row * cover.width() + column) * 4 + 3);
      if (cover.pixels()[under] == 255) pixels[static_cast<std::size_t>((y * picture.width() + x) * 4 + 3)] = 0;
    }
  }
  return std::make_shared<const Sprite>(std::move(name), picture.width(), picture.height(), std::move(pixels));
}

}  // namespace engine
