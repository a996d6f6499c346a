#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

class CoinsWrapper;
class DiceWrapper;

// The dice table's buttons: a throw for a sum, a throw with winning dice and a coin spin, and a
// caption that names what was asked.
class DiceTableControls : public engine::Component {
 public:
  engine::Ref<DiceWrapper> dice;
  engine::Ref<CoinsWrapper> coins;
  engine::Ref<engine::Text> caption;

  void rollSeven();
  void rollTwoWinners();
  void spinThreeWinningCoins();

 private:
  void show(const std::string& text);
};
