#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Source/UI/UINetworkGateScreen.h"

// The policy acceptance overlay: Accept lets the player through only while the device has a network.
class UIPolicyScreen : public UINetworkGateScreen {
 public:
  static inline engine::Ref<UIPolicyScreen> instance;

  engine::Ref<engine::GameObject> acceptButton;

  UIPolicyScreen();
  void awake() override;

  void resetAcceptButton();
  void OnAccept();

 protected:
  engine::Ref<engine::GameObject>& button() override;
};
