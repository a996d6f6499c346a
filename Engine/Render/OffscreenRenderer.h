#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Engine/UI/Color.h"

namespace engine {

class Engine;

// Draws the canvases into a surface in memory, with no window: for --headless screenshots,
// benchmarks and tests. Same drawing code as the window.
class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the frame unless it equals the last one drawn (or force); true when it drew.
  bool render(Engine& engine, bool force = false);
  bool saveScreenshot(const std::filesystem::path& file) const;
  // The pixel at (x, y) from the top-left corner, alpha 1 for the opaque surface.
  Color pixel(int x, int y) const;
  int width() const;
  int height() const;
  std::int64_t drawnFrames() const;
  // The pixels the last draw changed.
  int lastDrawnArea() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
