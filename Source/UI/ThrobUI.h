/*
 * Holds the settings and the running phase of a sine-driven scale; awake sets the phase to 0 and
 * lateUpdate advances it.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"

// An endless throb about scale 1.
class ThrobUI : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rt;
  // Seconds per half sine period, so a larger value throbs more slowly; it is a divisor and must
  // not be 0.
  float throbSpeed = 1;
  float throbScale = 0.1f;
  float throbAnimation = 0;

  void awake() override;
  void lateUpdate() override;
};
