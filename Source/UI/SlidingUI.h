#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector2.h"

// A panel that slides, with a little overshoot, between its shown and its hidden position.
class SlidingUI : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Vector2 visiblePos;
  engine::Vector2 hiddenPos;
  float visibility = 1;
  // Written directly by its users; the slide follows on the next frames.
  bool visible = true;
  float visibilitySeconds = 0.5f;

  void awake() override;
  void update() override;

  void setVisible(bool v);
};
