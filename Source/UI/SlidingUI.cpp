#include "Source/UI/SlidingUI.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Source/Interpolate.h"

void SlidingUI::awake() {
  rt = engine::RectTransform::of(gameObject());
  visiblePos = rt->anchoredPosition;
}

void SlidingUI::update() {
  const float step = engine::Time::deltaTime() / visibilitySeconds;
  if (visible && visibility < 1) {
    visibility += step;
  } else if (!visible && visibility > 0) {
    visibility -= step;
  } else {
    return;
  }
  visibility = std::clamp(visibility, 0.0f, 1.0f);
  // One curve both ways, driven by visibility: in, it overshoots the shown place; out, it
  // first swings past it.
  const float e = Interpolate::easeOutBack(0, 1, visibility);
  rt->anchoredPosition = hiddenPos + (visiblePos - hiddenPos) * e;
}

void SlidingUI::setVisible(bool v) { visible = v; }
