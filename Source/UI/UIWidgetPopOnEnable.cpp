/*
 * Drives the scale from one progress number: below 0 it is waiting, from 0 to 1 it grows along an
 * easing curve, and at 1 updates stop.
 */
#include "Source/UI/UIWidgetPopOnEnable.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Source/Interpolate.h"

void UIWidgetPopOnEnable::awake() {
  rt = engine::RectTransform::of(gameObject());
  // Must be read before onEnable sets the scale to zero, or the pop would end at nothing.
  originalScale = rt->localScale;
}

void UIWidgetPopOnEnable::onEnable() {
  popAnimation = -startDelay;
  rt->localScale = engine::Vector3::zero();
}

void UIWidgetPopOnEnable::update() {
  if (popAnimation >= 1) return;
  popAnimation += engine::Time::deltaTime() / popSpeed;
  rt->localScale = originalScale * Interpolate::easeOutBack(0, 1, std::clamp(popAnimation, 0.0f, 1.0f));
}

void UIWidgetPopOnEnable::popWithDelay(float delay) {
  rt->localScale = engine::Vector3::zero();
  popAnimation = -delay / popSpeed;
}
