#pragma once

namespace engine {

// A rectangle in screen pixels, measured from the bottom-left corner.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The part of the screen that no notch or rounded corner covers; on a desktop window, all of it.
class SafeArea {
 public:
  SafeArea(int screenWidth, int screenHeight) : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

  // The renderer reports the window's size whenever it changes.
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  ScreenRect rect() const { return ScreenRect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }

 private:
  int screenWidth_;
  int screenHeight_;
};

}  // namespace engine
