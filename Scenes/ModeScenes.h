#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"

// The side modes' scenes, each opened on its own by its name (mahjong --scene NAME).
class ModeScenes {
 public:
  struct Entry {
    const char* name;
    void (*build)(engine::Scene& scene);
  };

  // Build indices from here on, one per entry in list order.
  static constexpr int firstBuildIndex = 10;

  static std::span<const Entry> all();
  static void registerAll(engine::SceneManager& scenes);
  static std::optional<int> buildIndexOf(std::string_view name);
};
