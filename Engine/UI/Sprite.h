#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An image: RGBA8 pixels, straight alpha, rows from the top. Immutable once made, so a renderer
// may cache whatever it derives from it for as long as it lives. A sprite made from a source
// (a file, other sprites) holds no pixels of its own: it makes them when asked and lets them go
// when the last holder does, so that what is drawn from it is the only copy kept.
class Sprite {
 public:
  using Pixels = std::vector<std::uint8_t>;
  // Makes the sprite's pixels; anything but width x height x 4 bytes counts as a failure.
  using PixelSource = std::function<Pixels()>;

  // Keeps these pixels for as long as the sprite lives.
  Sprite(std::string name, int width, int height, Pixels rgba);
  Sprite(std::string name, int width, int height, PixelSource source);

  // A sprite of one colour, for tests and plain panels.
  static Sprite solid(std::string name, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a = 255);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Never null and always of the sprite's size: a source that fails gives clear pixels (logged).
  // Held by the caller for as long as it needs them; main thread only.
  std::shared_ptr<const Pixels> pixels() const;
  // True while someone holds the pixels of a sprite made from a source (always for a kept one).
  bool pixelsMade() const;
  bool isOpaque() const;
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

 private:
  std::size_t byteCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }
  std::shared_ptr<const Pixels> make() const;

  std::string name_;
  int width_;
  int height_;
  std::shared_ptr<const Pixels> kept_;
  PixelSource source_;
  mutable std::weak_ptr<const Pixels> made_;
  mutable std::optional<bool> opaque_;
};

}  // namespace engine
