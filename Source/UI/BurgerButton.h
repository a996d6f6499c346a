#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"

// The menu button of the heads-up display, and the menu's fixed entries: a new game (also the
// cash-out screen's play button) and the test mode.
class BurgerButton : public engine::Component {
 public:
  static inline engine::Ref<BurgerButton> instance;

  engine::Ref<engine::GameObject> burgerMenuScreen;
  engine::Ref<engine::RectTransform> burgerMenuRT;

  void awake() override;

  void press();
  void hideBurgerMenu();
  void startNewGame();
  void testMode();
  void cancelNewGame();
};
