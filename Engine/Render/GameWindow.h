#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Engine;

// The game's window: a resizable portrait window that shows the canvases letterboxed, drawn by
// SDL's software renderer, and the pump that turns window events into engine input.
class GameWindow {
 public:
  struct Options {
    std::string title = "Mahjong";
    int width = 540;
    int height = 960;
    // The smallest window, which still shows a 9:16 canvas at 360 x 640 (a third of 1080 x
    // 1920), where tiles and labels can still be read; a wider or taller window letterboxes it.
    int minimumWidth = 360;
    int minimumHeight = 640;
  };

  GameWindow(Engine& engine, const Options& options);
  explicit GameWindow(Engine& engine) : GameWindow(engine, Options{}) {}
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles pending window events: clicks and keys to UIInput, focus to the engine.
  // False once the window was asked to close.
  bool pollEvents();
  // Draws and presents the frame unless it equals the last one presented; true when presented.
  bool render();
  // Waits at most the given seconds for a window event or for work posted to the main thread.
  void waitForEvents(double seconds);
  // Writes the last frame drawn as a PNG; false (logged) when it could not.
  bool saveScreenshot(const std::filesystem::path& file);
  std::int64_t presentedFrames() const;
  // SDL's id of the window (SDL_GetWindowFromID), for a test or a tool that resizes it.
  std::uint32_t windowId() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
