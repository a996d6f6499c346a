#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Core/Engine.h"

// The platform facilities of one run of the game: preferences, device, network, analytics, the
// backend client, the stand-ins of the outside services and the renderer's sprites, fonts and
// audio. The app provides them before it loads the first scene; tests of whole scenes do the same.
class GamePlatform {
 public:
  struct Options {
    // Preferences, the in-process backend's state, analytics.
    std::filesystem::path dataDir;
    // An HTTP backend such as "http://127.0.0.1:8080"; none plays against the development
    // backend inside the game.
    std::optional<std::string> backendUrl;
    // The network starts unreachable.
    bool offline = false;
    // Nobody watches the run: a shown ad closes by itself when its countdown ends.
    bool headless = false;
    int screenWidth = 540;
    int screenHeight = 960;
    // How long a call to the HTTP backend may take; none keeps the transport's own.
    std::optional<std::chrono::milliseconds> backendTimeout = std::nullopt;
  };

  // Throws std::runtime_error when the in-process backend's database cannot be opened.
  static void provide(engine::Engine& engine, const Options& options);
};
