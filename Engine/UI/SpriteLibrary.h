#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/UI/Sprite.h"

namespace engine {

class Engine;

// Sprites by name: "<directory>/<name>.png", loaded on first use and kept. A platform facility;
// the loader decodes one file (null when it cannot) and comes from the renderer layer.
class SpriteLibrary {
 public:
  using Loader = std::function<std::shared_ptr<const Sprite>(const std::filesystem::path& file, const std::string& name)>;

  SpriteLibrary() = default;
  SpriteLibrary(std::filesystem::path directory, Loader loader);

  const std::filesystem::path& directory() const { return directory_; }
  void setDirectory(std::filesystem::path directory);
  // Registers a sprite made in memory; it wins over a file of the same name.
  void add(std::shared_ptr<const Sprite> sprite);
  // Null when no sprite of that name exists; a failed lookup is not retried.
  std::shared_ptr<const Sprite> find(const std::string& name);
  // The running engine's sprite of that name; null too when the run has no sprite library.
  static std::shared_ptr<const Sprite> named(const std::string& name);

 private:
  std::filesystem::path directory_;
  Loader loader_;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine
