#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

// The hook for install attribution; it attributes nothing yet.
class AttributionController : public engine::Component {
 public:
  static inline engine::Ref<AttributionController> instance;

  void awake() override;

  void Initialise();
};
