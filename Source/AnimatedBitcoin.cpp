/*
 * Moves a coin from its start position along a sine arc within 0.85 seconds, then destroys its
 * game object.
 */
#include "Source/AnimatedBitcoin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

namespace {

constexpr float riseSeconds = 0.85f;
constexpr float riseHeight = 400;
constexpr float arcHeight = 300;

}  // namespace

void AnimatedBitcoin::start() {
  drawAnimationSpeed();
  startPos = rt->anchoredPosition;
  endPos = startPos + engine::Vector3{0, riseHeight, 0};
}

void AnimatedBitcoin::update() {
  const float dt = engine::Time::deltaTime();
  bounceAnimTime = std::clamp(bounceAnimTime + dt / riseSeconds, 0.0f, 1.0f);
  const float u = bounceAnimTime;
  // The sine adds 300 halfway and nothing at the ends: at u = 0.5 the coin is 200 + 300 = 500
  // above its start, at u = 1 it is 400 above.
  rt->anchoredPosition = {startPos.x + u * (endPos.x - startPos.x),
                          startPos.y + u * (endPos.y - startPos.y) + arcHeight * std::sin(std::numbers::pi_v<float> * u)};
  advanceAnimation(dt);
  if (u >= 1) engine::GameObject::destroy(&gameObject());
}
