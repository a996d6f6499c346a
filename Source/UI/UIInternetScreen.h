#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// The no-internet screen: up while the device reports no network reachability.
class UIInternetScreen : public engine::Component {
 public:
  static inline engine::Ref<UIInternetScreen> instance;

  engine::Ref<engine::GameObject> retryButton;
  engine::Ref<engine::GameObject> spinner;

  UIInternetScreen();
  void awake() override;

  // Shows the screen when the device reports no network and hides it when it does.
  bool hasInternetConnection();
  bool isShowing() const;
  void show();
  void resetRetryButton();
  void OnRetryInternet();
};
