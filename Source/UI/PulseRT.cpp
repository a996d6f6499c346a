/*
 * Plays one swell and return of the scale for each accepted beginPulse.
 */
#include "Source/UI/PulseRT.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Source/Interpolate.h"

void PulseRT::start() {
  rt = engine::RectTransform::of(gameObject());
  pulse = false;
  // 1 means finished, so the first beginPulse passes the threshold.
  pulseAnimation = 1;
  originalScale = rt->localScale;
}

void PulseRT::update() {
  if (!pulse) return;
  pulseAnimation = std::clamp(pulseAnimation + engine::Time::deltaTime() / pulseTime, 0.0f, 1.0f);
  // The arc runs 0, 1, 0, so the scale peaks halfway and ends at originalScale.
  const float arc = std::sin(std::numbers::pi_v<float> * pulseAnimation);
  rt->localScale = originalScale * Interpolate::easeOutQuad(1, pulseScale, arc);
  if (pulseAnimation >= 1) pulse = false;
}

void PulseRT::beginPulse() {
  if (pulseAnimation < retriggerThreshold) return;
  pulseAnimation = 0;
  pulse = true;
}
