#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Core/Engine.h"

namespace game_bot {

// The game as the mahjong program composes it (the platform of GamePlatform, the registered
// scenes, the persistent scene loading the game scene), headless and without a window, stepped
// one fixed frame at a time: game time runs as fast as the machine allows.
class HeadlessGame {
 public:
  static constexpr float frameTime = 1.0f / 60.0f;

  struct Options {
    std::filesystem::path dataDir;
    // The mahjong-backend to play against; none plays against the backend inside the game.
    std::optional<std::string> backendUrl;
    std::uint64_t seed = 1;
    // How long a call to that backend may take; none keeps the transport's own.
    std::optional<std::chrono::milliseconds> backendTimeout = std::nullopt;
  };

  explicit HeadlessGame(const Options& options);

  engine::Engine& engine() { return engine_; }
  // One frame; then waits at most a moment for work that a reply posts to the main thread.
  void step();

 private:
  engine::Engine engine_;
};

}  // namespace game_bot
