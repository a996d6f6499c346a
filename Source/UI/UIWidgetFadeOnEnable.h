#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/CanvasGroup.h"

// Fades its canvas group in each time the object is enabled.
class UIWidgetFadeOnEnable : public engine::Component {
 public:
  float fadeSpeed = 0.5f;
  float fadeAnimation = 0;
  // In units of fadeSpeed.
  float startDelay = 0;
  engine::Ref<engine::CanvasGroup> cg;

  void awake() override;
  void onEnable() override;
  void update() override;

  // The delay is in seconds.
  void fadeWithDelay(float delay);
};
