/*
 * Moves the bar down by the height of the strip above the safe rectangle plus a border; refresh
 * needs the rt that start fills in.
 */
#include "Source/UI/UISafeArea.h"

#include <algorithm>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/SafeArea.h"

void UISafeArea::start() {
  rt = engine::RectTransform::of(gameObject());
  refresh();
}

void UISafeArea::refresh() {
  const auto& safeArea = engine::platform<engine::SafeArea>();
  const engine::ScreenRect safe = safeArea.rect();
  const float screenHeight = static_cast<float>(safeArea.screenHeight());
  // The rectangle's y counts from the bottom. With height 2400 and a safe area of y 100 and height
  // 2200, 100 is left on top, and a border of 16 puts the bar at -116.
  const float unsafeTop = screenHeight - (safe.y + safe.height);
  // Pixels are taken as canvas units, unconverted.
  rt->anchoredPosition.y = -(unsafeTop + std::max(minimumVerticalBorder, 0.0f));
}
