#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/ParticleSystem.h"

// A firework's effect: bursts when its object is switched on and removes the object once the
// sparks have faded, so that spawns do not pile up.
class FireworkBurst : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> sparks;

  FireworkBurst();

  void onEnable() override;

 private:
  engine::Routine burst();
};
