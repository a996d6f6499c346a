#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// A screen that is up while the device reports no network reachability. Its one button lets the
// player through only while the device has a network; pressed offline, it gives way to the
// spinner for a second.
class UINetworkGateScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> spinner;

  void awake() override;

  // Shows the screen when the device reports no network and hides it when it does.
  bool hasInternetConnection();
  bool isShowing() const;
  void show();

 protected:
  // The name of the subclass's delayed call that brings the button back.
  explicit UINetworkGateScreen(std::string resetButtonMethod);

  virtual engine::Ref<engine::GameObject>& button() = 0;
  void showButton();
  void pressButton();

 private:
  std::string resetButtonMethod;
};
