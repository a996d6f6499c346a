#pragma once

#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Source/UI/UINetworkGateScreen.h"

// The no-internet screen: up while the device reports no network reachability.
class UIInternetScreen : public UINetworkGateScreen {
 public:
  static inline engine::Ref<UIInternetScreen> instance;

  engine::Ref<engine::GameObject> retryButton;
  // The player's last request refused while offline; Retry sends it once the network is back.
  std::function<void()> requestWhenBack;

  UIInternetScreen();
  void awake() override;

  void resetRetryButton();
  void OnRetryInternet();

 protected:
  engine::Ref<engine::GameObject>& button() override;
};
