#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

// A second analytics sink, kept for the calls the game makes to it; it records nothing.
class FBController : public engine::Component {
 public:
  static inline engine::Ref<FBController> instance;

  void awake() override;

  void trackEvent(const std::string& eventName, float amount);
};
