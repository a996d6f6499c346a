#include "Source/AnimatedBitcoin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"

namespace {

constexpr float riseSeconds = 0.85f;
constexpr float riseHeight = 400;
constexpr float arcHeight = 300;

}  // namespace

void AnimatedBitcoin::start() {
  animationSpeedSeconds = engine::Random::shared().range(animationSpeedSecondsMin, animationSpeedSecondsMax);
  startPos = rt->anchoredPosition;
  endPos = startPos + engine::Vector3{0, riseHeight, 0};
}

void AnimatedBitcoin::update() {
  animationTime += engine::Time::deltaTime() / animationSpeedSeconds;
  bounceAnimTime = std::clamp(bounceAnimTime + engine::Time::deltaTime() / riseSeconds, 0.0f, 1.0f);
  const float u = bounceAnimTime;
  rt->anchoredPosition = {startPos.x + u * (endPos.x - startPos.x),
                          startPos.y + u * (endPos.y - startPos.y) + arcHeight * std::sin(std::numbers::pi_v<float> * u)};
  const auto frames = static_cast<long long>(spriteAnimation.size());
  if (frames > 0) {
    const long long frame = static_cast<long long>(std::floor(animationTime * static_cast<float>(frames))) % frames;
    image->sprite = spriteAnimation[static_cast<std::size_t>(frame)];
  }
  if (u >= 1) engine::GameObject::destroy(&gameObject());
}
