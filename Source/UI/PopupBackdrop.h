#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"

// The layer under a popup. Over the screen it covers (the loading screen, whose logo, bar and
// tip would read as parts of the card) it is opaque; over anything else it dims evenly.
class PopupBackdrop : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::GameObject> coveredScreen;
  engine::Color dimColor;
  engine::Color coverColor;

  void onEnable() override;
};
