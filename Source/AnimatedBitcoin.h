#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Vector3.h"

// A coin that rises along an arc and floats away by itself, cycling through its frames.
class AnimatedBitcoin : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Image> image;
  // Must hold at least one frame.
  std::vector<std::shared_ptr<const engine::Sprite>> spriteAnimation;
  float animationSpeedSecondsMin = 1;
  float animationSpeedSecondsMax = 2;

  void start() override;
  void update() override;

 private:
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  float animationSpeedSeconds = 1;
  float animationTime = 0;
  float bounceAnimTime = 0;
};
