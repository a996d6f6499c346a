#include "Source/CurrencyCounter.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Time.h"
#include "Source/Interpolate.h"

void CurrencyCounter::refreshValue(int newValue, bool instantly, float delayedStart) {
  const int old = value;
  dirty = true;
  value = newValue;
  // The count starts one step from the old number, towards the new one.
  previousValue = old < newValue ? old + 1 : (old > newValue ? old - 1 : old);
  animTime = instantly ? 1 : -delayedStart / animSpeed;
}

void CurrencyCounter::update() {
  if (!dirty) return;
  animTime += engine::Time::deltaTime() / animSpeed;
  if (animTime <= 0) return;
  const float progress = Interpolate::linear(0, 1, std::clamp(animTime, 0.0f, 1.0f));
  // In double: the difference of two ints may not fit an int, and a float cannot hold every int.
  const double from = previousValue;
  int shown = static_cast<int>(from + (static_cast<double>(value) - from) * progress);
  if (animTime >= 1) {
    shown = value;
    dirty = false;
  }
  if (text) text->text = std::to_string(shown) + currencyDescription;
}
