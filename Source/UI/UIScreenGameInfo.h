#pragma once

#include "Engine/Core/Component.h"

// A one-time information screen: once accepted it never shows again on this device.
class UIScreenGameInfo : public engine::Component {
 public:
  static constexpr const char* acceptedKey = "acceptedGameInfo";

  void show();
  void onAccept();
};
