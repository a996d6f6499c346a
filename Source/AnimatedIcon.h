#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"

// An icon that cycles its image through its frames: one pass every animationSpeedSeconds,
// drawn between animationSpeedSecondsMin and animationSpeedSecondsMax.
class AnimatedIcon : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Image> image;
  std::vector<std::shared_ptr<const engine::Sprite>> spriteAnimation;
  float animationSpeedSecondsMin = 1;
  float animationSpeedSecondsMax = 2;

 protected:
  void drawAnimationSpeed();
  // Moves the cycle on by the frame time and shows its frame; without frames the image stays.
  void advanceAnimation(float frameTime);

  float animationSpeedSeconds = 1;
  float animationTime = 0;
};
