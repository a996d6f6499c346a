/*
 * Adds frame time to a running phase and writes the object's scale from a sine of it on each
 * lateUpdate.
 */
#include "Source/UI/ThrobUI.h"

#include <cmath>
#include <numbers>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

void ThrobUI::awake() {
  rt = engine::RectTransform::of(gameObject());
  throbAnimation = 0;
}

void ThrobUI::lateUpdate() {
  throbAnimation += engine::Time::deltaTime() / throbSpeed;
  // With the default 0.1, a phase of 0.5 gives scale 1.1 and a phase of 1.5 gives 0.9.
  const float scale = 1 + throbScale * std::sin(std::numbers::pi_v<float> * throbAnimation);
  rt->localScale = {scale, scale, 0};
}
