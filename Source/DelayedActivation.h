#pragma once

#include "Engine/Core/Component.h"

// Switches its own object on after a fuse time, and has the fireworks display play a bang.
class DelayedActivation : public engine::Component {
 public:
  DelayedActivation();

  // The fuse burns while the object is inactive.
  void activateInSeconds(float seconds);
  void activate();
};
