#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/UI/Color.h"
#include "GameWorld.h"
#include "Support/Screenshot.h"

namespace game_world {

// A game world's frame drawn by the real renderer under the dummy video driver, at a window's
// size: by default the phone window the game is played at.
class RenderedWindow {
 public:
  static constexpr float canvasWidth = 1080;
  static constexpr float canvasHeight = 1920;

  explicit RenderedWindow(GameWorld& world, int width = 540, int height = 960)
      : width(width), height(height), renderer(width, height), world_(world) {}

  // Draws the frame and keeps it where MAHJONG_SCREENSHOT_DIR says, or in the world's folder.
  const engine::OffscreenRenderer& render(const std::string& fileName) {
    const std::filesystem::path file =
        testing_support::renderShot(renderer, world_.harness.engine(), world_.folder.path(), fileName);
    EXPECT_TRUE(!file.empty() && std::filesystem::file_size(file) > 0) << "no picture in " << fileName;
    return renderer;
  }

  // The pixel under a point of the 1080 x 1920 canvas, measured from its top-left corner.
  engine::Color at(float canvasX, float canvasY) const {
    return renderer.pixel(static_cast<int>(canvasX * width / canvasWidth),
                          static_cast<int>(canvasY * height / canvasHeight));
  }

  static float brightness(engine::Color colour) { return colour.r + colour.g + colour.b; }

  const int width;
  const int height;
  engine::OffscreenRenderer renderer;

 private:
  GameWorld& world_;
};

}  // namespace game_world
