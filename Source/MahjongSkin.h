#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/Sprite.h"

// The tile faces: one sprite per face id, set by the scene.
class MahjongSkin : public engine::Component {
 public:
  std::shared_ptr<const engine::Sprite> defaultSprite;
  std::vector<std::shared_ptr<const engine::Sprite>> tileSprites;
  std::shared_ptr<const engine::Sprite> bitcoinX3;

  // defaultSprite beyond the list; a negative id is an error (std::out_of_range).
  std::shared_ptr<const engine::Sprite> getSpriteAtIndex(int index) const;
};
