#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector2.h"

// An endless hop up from the resting place and back.
class BounceUI : public engine::Component {
 public:
  engine::Vector2 originalPosition;
  engine::Ref<engine::RectTransform> rt;
  float bounceSpeed = 1;
  float bounceScale = 0.1f;
  float bounceAnimation = 0;

  void awake() override;
  void lateUpdate() override;
};
