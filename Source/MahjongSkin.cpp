/*
 * Looks up a tile's face by id; a null entry within the list is returned as it stands, without
 * falling back to the default.
 */
#include "Source/MahjongSkin.h"

#include <stdexcept>
#include <string>

std::shared_ptr<const engine::Sprite> MahjongSkin::getSpriteAtIndex(int index) const {
  if (index < 0) throw std::out_of_range("no tile face has the id " + std::to_string(index));
  if (static_cast<std::size_t>(index) >= tileSprites.size()) return defaultSprite;
  return tileSprites[static_cast<std::size_t>(index)];
}
