#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector3.h"

// Pops its object in from scale 0 each time it is enabled; the scale at wake is the final one.
class UIWidgetPopOnEnable : public engine::Component {
 public:
  engine::Vector3 originalScale;
  engine::Ref<engine::RectTransform> rt;
  float popSpeed = 0.5f;
  float popAnimation = 0;
  // In units of popSpeed.
  float startDelay = 0;

  void awake() override;
  void onEnable() override;
  void update() override;

  // The delay is in seconds.
  void popWithDelay(float delay);
};
