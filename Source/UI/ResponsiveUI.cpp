/*
 * Needs CanvasController to have run awake first.
 */
#include "Source/UI/ResponsiveUI.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Source/UI/CanvasController.h"

void ResponsiveUI::start() {
  rt = engine::RectTransform::of(gameObject());
  if (!autoWidth) return;
  // A canvas 900 wide gives 0.75; above 1200 stays 1.
  const float k = std::min(CanvasController::instance->getWidth() / referenceWidth, 1.0f);
  rt->localScale = {k, k, k};
}
