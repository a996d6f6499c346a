#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// A currency display that counts from its old number to its new one, optionally after a delay,
// so that the count can start when a flying reward lands.
class CurrencyCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  // Written straight after the number, without a space.
  std::string currencyDescription;

  void update() override;

  void refreshValue(int newValue, bool instantly, float delayedStart = 0);

 private:
  int previousValue = 0;
  int value = 0;
  bool dirty = false;
  float animTime = 0;
  float animSpeed = 0.5f;
};
