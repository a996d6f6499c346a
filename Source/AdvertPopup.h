#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// The quiz's stand-in advert: it shows no advert, and its close button comes after a moment.
class AdvertPopup : public engine::Component {
 public:
  static inline engine::Ref<AdvertPopup> instance;
  static constexpr double closeButtonDelay = 0.1;

  engine::Ref<engine::GameObject> closeButton;

  static engine::Ref<AdvertPopup> get() { return instance; }

  AdvertPopup();
  void awake() override;
  void show();
  void showCloseButton();
  void onDismiss();
};
