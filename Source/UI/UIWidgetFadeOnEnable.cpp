/*
 * Runs the fade as one progress number that starts at or below 0, the negative part being the
 * delay, and eases the alpha until it reaches 1.
 */
#include "Source/UI/UIWidgetFadeOnEnable.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Source/Interpolate.h"

void UIWidgetFadeOnEnable::awake() { cg = gameObject().getComponent<engine::CanvasGroup>(); }

void UIWidgetFadeOnEnable::onEnable() {
  cg->alpha = 0;
  fadeAnimation = -startDelay;
}

void UIWidgetFadeOnEnable::update() {
  if (fadeAnimation >= 1) return;
  fadeAnimation += engine::Time::deltaTime() / fadeSpeed;
  cg->alpha = Interpolate::easeOutCubic(0, 1, std::clamp(fadeAnimation, 0.0f, 1.0f));
}

void UIWidgetFadeOnEnable::fadeWithDelay(float delay) {
  cg->alpha = 0;
  // With fadeSpeed 0.5 a delay of 1 second starts at -2, and progress grows by 2 a second.
  fadeAnimation = -delay / fadeSpeed;
}
