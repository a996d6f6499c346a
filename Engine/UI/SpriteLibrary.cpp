/*
 * Resolves sprite names through one map that holds registered sprites, loaded ones and failed
 * lookups, the last as null entries. A lookup fills the map on demand, and a change of folder
 * clears the failures so that those names are tried again.
 */
#include "Engine/UI/SpriteLibrary.h"

#include "Engine/Core/Engine.h"

namespace engine {

SpriteLibrary::SpriteLibrary(std::filesystem::path directory, Loader loader)
    : directory_(std::move(directory)), loader_(std::move(loader)) {}

void SpriteLibrary::setDirectory(std::filesystem::path directory) {
  directory_ = std::move(directory);
  // Sprites already held stay, even those loaded from the old folder.
  std::erase_if(sprites_, [](const auto& entry) { return entry.second == nullptr; });
}

void SpriteLibrary::add(std::shared_ptr<const Sprite> sprite) {
  // Copied out first, as the next line moves the sprite away; the sprite must not be null.
  const std::string name = sprite->name();
  sprites_[name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::named(const std::string& name) {
  SpriteLibrary* library = findPlatform<SpriteLibrary>();
  return library ? library->find(name) : nullptr;
}

std::shared_ptr<const Sprite> SpriteLibrary::find(const std::string& name) {
  if (const auto found = sprites_.find(name); found != sprites_.end()) return found->second;
  std::shared_ptr<const Sprite> loaded;
  // A name is a file name, never a path: "../x" must not reach outside the folder.
  const bool plainName = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                         name != "." && name != "..";
  if (loader_ && plainName) {
    const auto file = directory_ / (name + ".png");
    // With an error code the check answers false on failure instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) loaded = loader_(file, name);
  }
  sprites_[name] = loaded;
  return loaded;
}

}  // namespace engine
