/*
 * Keeps the animation clock in whole passes through the frames and picks the frame from it.
 */
#include "Source/AnimatedIcon.h"

#include <cmath>

#include "Engine/Core/Random.h"

void AnimatedIcon::drawAnimationSpeed() {
  animationSpeedSeconds = engine::Random::shared().range(animationSpeedSecondsMin, animationSpeedSecondsMax);
}

void AnimatedIcon::advanceAnimation(float frameTime) {
  animationTime += frameTime / animationSpeedSeconds;
  const auto frames = static_cast<long long>(spriteAnimation.size());
  if (frames == 0) return;
  // With 4 frames and animationTime 1.3, floor(5.2) = 5 and 5 % 4 = 1 select the second frame.
  const long long frame = static_cast<long long>(std::floor(animationTime * static_cast<float>(frames))) % frames;
  image->sprite = spriteAnimation[static_cast<std::size_t>(frame)];
}
