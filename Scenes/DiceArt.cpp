/*
 * Paints texture strips pixel by pixel and computes which part of a strip belongs to a die face or
 * a coin part. Both halves rely on the same layout of equal square cells, six for the die and
 * three for the coin, so a change in count or order has to be made in the painting and in the uv
 * functions together.
 */
#include "Scenes/DiceArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/Space/Mesh.h"

namespace {

// Pip centres of each face in a 3 x 3 grid of cells (0..2).
const std::array<std::vector<std::pair<int, int>>, 6> pipCells{{
    {{1, 1}},
    {{0, 0}, {2, 2}},
    {{0, 0}, {1, 1}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
}};

// An RGBA buffer, row by row, that starts fully transparent. Drawing overwrites without blending,
// so later shapes cover earlier ones, and pixels outside the canvas are dropped.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 4) {}

  void put(int x, int y, engine::Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes a pixel: on the 768 wide die strip, pixel (2, 1) starts at byte (768 + 2) * 4 =
    // 3080.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    const auto channel = [](float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    pixels_[at] = channel(color.r);
    pixels_[at + 1] = channel(color.g);
    pixels_[at + 2] = channel(color.b);
    pixels_[at + 3] = channel(color.a);
  }
  void fill(int left, int top, int size, engine::Color color) {
    for (int y = top; y < top + size; ++y) {
      for (int x = left; x < left + size; ++x) put(x, y, color);
    }
  }
  void disc(float cx, float cy, float radius, engine::Color color) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
      for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
        // The distance is measured from the pixel's centre, hence the half.
        const float dx = static_cast<float>(x) + 0.5f - cx;
        const float dy = static_cast<float>(y) + 0.5f - cy;
        if (dx * dx + dy * dy <= radius * radius) put(x, y, color);
      }
    }
  }
  // Callable only on an expiring canvas, because the pixels are moved out into the sprite.
  std::shared_ptr<const engine::Sprite> sprite(std::string name) && {
    return std::make_shared<const engine::Sprite>(std::move(name), width_, height_, std::move(pixels_));
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

std::shared_ptr<const engine::Sprite> DiceArt::dieFaces(engine::Color body, engine::Color pip) {
  Canvas canvas(faceSize * 6, faceSize);
  const float cell = faceSize / 4.0f;
  for (int face = 0; face < 6; ++face) {
    const int left = face * faceSize;
    canvas.fill(left, 0, faceSize, body);
    for (const auto& [column, row] : pipCells[face]) {
      // A cell is 32, so pips sit at 32, 64 and 96 within the 128 wide face. Their radius of about
      // 11.6 keeps neighbours apart.
      canvas.disc(left + cell * (column + 1), cell * (row + 1), faceSize / 11.0f, pip);
    }
  }
  return std::move(canvas).sprite("die_faces");
}

engine::Rect DiceArt::dieFaceUV(int face) {
  // Face 3 starts at 2/6 of the strip. Values out of range take the nearest face, so 0 reads as 1.
  return {static_cast<float>(std::clamp(face, 1, 6) - 1) / 6, 0, 1.0f / 6, 1};
}

std::array<engine::Rect, 6> DiceArt::dieBoxUV() {
  std::array<engine::Rect, 6> uv;
  // Opposite sides add up to seven: 1 and 6, 4 and 3, 2 and 5.
  uv[engine::Mesh::positiveX] = dieFaceUV(1);
  uv[engine::Mesh::negativeX] = dieFaceUV(6);
  uv[engine::Mesh::positiveY] = dieFaceUV(4);
  uv[engine::Mesh::negativeY] = dieFaceUV(3);
  uv[engine::Mesh::positiveZ] = dieFaceUV(2);
  uv[engine::Mesh::negativeZ] = dieFaceUV(5);
  return uv;
}

std::shared_ptr<const engine::Sprite> DiceArt::coinFaces() {
  const engine::Color gold{0.98f, 0.74f, 0.18f, 1};
  const engine::Color deepGold{0.80f, 0.55f, 0.10f, 1};
  const engine::Color pale{0.99f, 0.90f, 0.55f, 1};
  Canvas canvas(faceSize * 3, faceSize);
  const float centre = faceSize / 2.0f;
  canvas.fill(0, 0, faceSize, deepGold);
  canvas.disc(centre, centre, centre * 0.92f, gold);
  canvas.disc(centre, centre, centre * 0.45f, pale);
  canvas.fill(faceSize, 0, faceSize, deepGold);
  // The added 0.2 brings alpha back to 1 after the scaling by 0.8, so the darker disc stays
  // opaque.
  canvas.disc(faceSize + centre, centre, centre * 0.92f, deepGold * 0.8f + engine::Color{0, 0, 0, 0.2f});
  canvas.fill(faceSize * 2, 0, faceSize, deepGold);
  return std::move(canvas).sprite("coin_faces");
}

engine::Rect DiceArt::coinUV(int part) { return {static_cast<float>(std::clamp(part, 0, 2)) / 3, 0, 1.0f / 3, 1}; }
