#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector3.h"

// A one-shot scale pulse, played by whoever lands on the object.
class PulseRT : public engine::Component {
 public:
  static constexpr float retriggerThreshold = 0.3f;

  bool pulse = false;
  float pulseAnimation = 0;
  engine::Ref<engine::RectTransform> rt;
  float pulseScale = 1.1f;
  float pulseTime = 0.15f;
  engine::Vector3 originalScale;

  void start() override;
  void update() override;

  // Ignored until the running pulse is 30 % through (and before the component starts).
  void beginPulse();
};
