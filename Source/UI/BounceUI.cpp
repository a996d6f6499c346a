/*
 * Sets the position afresh from the resting place each frame, so hops never add up.
 */
#include "Source/UI/BounceUI.h"

#include <cmath>
#include <numbers>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

void BounceUI::awake() {
  rt = engine::RectTransform::of(gameObject());
  originalPosition = rt->anchoredPosition;
  bounceAnimation = 0;
}

void BounceUI::lateUpdate() {
  bounceAnimation += engine::Time::deltaTime() / bounceSpeed;
  // The absolute sine gives one hop per bounceSpeed seconds: at 2, the top comes after 1 second.
  const float hop = bounceScale * std::abs(std::sin(std::numbers::pi_v<float> * bounceAnimation));
  rt->anchoredPosition = originalPosition + engine::Vector2{0, hop};
}
