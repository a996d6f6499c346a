/*
 * Composes sprites out of other sprites' pixels. Both factories hand Sprite a name, a size and a
 * closure that owns the parts through shared pointers; the closure runs stacked or uncovered to
 * produce the bytes. Pixels are RGBA, four bytes each, row after row, and stacked blends them as
 * floats from 0 to 1.
 */
#include "Engine/UI/SpriteCompositing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Rgba = std::array<float, 4>;

// A part's pixels held for one composition; a missing part reads as clear.
struct Part {
  explicit Part(const SpriteCompositing::SpritePtr& sprite)
      : width(sprite ? sprite->width() : 0), height(sprite ? sprite->height() : 0),
        pixels(sprite ? sprite->pixels() : nullptr) {}

  Rgba at(int column, int row) const {
    // Tests only the upper bounds, as stacked counts column and row up from zero. A part smaller
    // than the result reads as clear beyond its own edges.
    if (!pixels || column >= width || row >= height) return {0, 0, 0, 0};
    const auto index = static_cast<std::size_t>((row * width + column) * 4);
    Rgba colour{};
    for (std::size_t c = 0; c < 4; ++c) colour[c] = (*pixels)[index + c] / 255.0f;
    return colour;
  }

  int width;
  int height;
  // Shared ownership keeps the bytes alive for the whole composition.
  std::shared_ptr<const Sprite::Pixels> pixels;
};

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

Sprite::Pixels stacked(const Part& under, const Part& over, int width, int height) {
  Sprite::Pixels pixels(static_cast<std::size_t>(width * height * 4), 0);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Rgba bottom = under.at(column, row);
      const Rgba top = over.at(column, row);
      const float alpha = top[3] + bottom[3] * (1 - top[3]);
      const auto out = static_cast<std::size_t>((row * width + column) * 4);
      for (std::size_t c = 0; c < 3; ++c) {
        // Stored colours are not premultiplied, so the weighted sum is divided by the resulting
        // alpha: red 1 over red 0, both at alpha 0.5, gives 0.5 / 0.75 = 0.67. Where both are
        // clear, the test avoids a division by zero.
        const float colour = alpha > 0 ? (top[c] * top[3] + bottom[c] * bottom[3] * (1 - top[3])) / alpha : 0;
        pixels[out + c] = toByte(colour);
      }
      pixels[out + 3] = toByte(alpha);
    }
  }
  return pixels;
}

Sprite::Pixels uncovered(const Sprite& picture, const Sprite& cover, int offsetX, int offsetY) {
  // Works on a copy, since the picture's own pixels are shared and const.
  Sprite::Pixels pixels = *picture.pixels();
  const auto coverPixels = cover.pixels();
  for (int row = 0; row < cover.height(); ++row) {
    for (int column = 0; column < cover.width(); ++column) {
      const int x = column + offsetX;
      const int y = row + offsetY;
      // The cover may stick out of the picture on any side; those pixels hide nothing.
      if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
      const auto under = static_cast<std::size_t>((row * cover.width() + column) * 4 + 3);
      // Clears the alpha byte alone and leaves the colour bytes. A cover pixel of alpha 254 still
      // lets the picture through, so it clears nothing.
      if ((*coverPixels)[under] == 255) pixels[static_cast<std::size_t>((y * picture.width() + x) * 4 + 3)] = 0;
    }
  }
  return pixels;
}

}  // namespace

SpriteCompositing::SpritePtr SpriteCompositing::stack(SpritePtr bottom, SpritePtr top, int width, int height,
                                                      std::string name) {
  return std::make_shared<const Sprite>(std::move(name), width, height,
                                        [bottom = std::move(bottom), top = std::move(top), width, height] {
                                          return stacked(Part(bottom), Part(top), width, height);
                                        });
}

SpriteCompositing::SpritePtr SpriteCompositing::withoutCovered(SpritePtr picture, SpritePtr cover, int offsetX,
                                                               int offsetY, std::string name) {
  if (!picture || !cover) throw std::invalid_argument("sprite " + name + ": a part is missing");
  // Read before the call below, because the capture moves the picture away and arguments have no
  // fixed order of evaluation.
  const int width = picture->width();
  const int height = picture->height();
  return std::make_shared<const Sprite>(std::move(name), width, height,
                                        [picture = std::move(picture), cover = std::move(cover), offsetX, offsetY] {
                                          return uncovered(*picture, *cover, offsetX, offsetY);
                                        });
}

}  // namespace engine
