#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// Shows one of the loading screen's tooltips at random and names it for the server.
class UILoadingScreen : public engine::Component {
 public:
  // The parent whose children are the tooltips; the children's names reach the server.
  engine::Ref<engine::GameObject> tooltips;

  std::string selectRandomTooltip();
};
