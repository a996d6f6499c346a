#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An image in memory: RGBA8 pixels, straight alpha, rows from the top. Immutable once made,
// so a renderer may cache whatever it derives from it for as long as it lives.
class Sprite {
 public:
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

  // A sprite of one colour, for tests and plain panels.
  static Sprite solid(std::string name, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a = 255);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool isOpaque() const { return opaque_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  bool opaque_;
};

}  // namespace engine
