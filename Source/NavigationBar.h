#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

class NavigationButton;

// The side modes' bar of buttons that switch to a named screen.
class NavigationBar : public engine::Component {
 public:
  static inline engine::Ref<NavigationBar> instance;

  std::vector<engine::Ref<NavigationButton>> navigationButtons;

  void awake() override;
  void unpressButtons();
};
