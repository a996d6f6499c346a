#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// A die with two looks: the default one and the dollar one.
class SkinnableDice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> defaultDice;
  engine::Ref<engine::GameObject> dollarDice;

  void setDollarDice(bool useDollarDice);
  // Every name shows the default look.
  void setSkin(const std::string& skinName);
};
