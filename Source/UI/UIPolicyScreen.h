#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// The policy acceptance overlay: Accept lets the player through only while the device has a network.
class UIPolicyScreen : public engine::Component {
 public:
  static inline engine::Ref<UIPolicyScreen> instance;

  engine::Ref<engine::GameObject> acceptButton;
  engine::Ref<engine::GameObject> spinner;

  UIPolicyScreen();
  void awake() override;

  // Hides the overlay when the device reports a network and shows it when it does not.
  bool hasInternetConnection();
  bool isShowing() const;
  void show();
  void resetAcceptButton();
  void OnAccept();
};
