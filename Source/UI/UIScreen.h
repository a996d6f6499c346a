#pragma once

#include "Engine/Core/Component.h"

// A named side-mode screen, shown and hidden as a whole; each switch runs the screen's own step.
class UIScreen : public engine::Component {
 public:
  void show();
  void hide();

  virtual void onShow() {}
  virtual void onHide() {}
};
