#pragma once

#include "Engine/Core/Component.h"

// Turns its object to one side edge of the parent camera's view, once, when it starts.
class CameraFOVPlane : public engine::Component {
 public:
  // +1 and -1 pick the two opposite edges.
  float sign = 1;

  void start() override;
};
