#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/AudioClip.h"
#include "Source/ObjectTemplate.h"

// Fireworks at random places over the screen, going off one after another on staggered fuses.
class FireworksDisplay : public engine::Component {
 public:
  static inline engine::Ref<FireworksDisplay> instance;

  // One firework, which goes off when its object is switched on; carries a DelayedActivation.
  ObjectTemplate fireworkPrefab;
  float minFuseTime = 0.5f;
  float maxFuseTime = 2.5f;
  // Each clip that plays moves to the end, so the last two heard are never drawn next.
  std::vector<std::shared_ptr<engine::AudioClip>> fireworkSFX;
  int maxFireworks = 15;

  void awake() override;

  void spawnFireworks(int count = 15);
  void playFireworkSFX();

 private:
  float fuseTime(int index) const;

  std::vector<engine::Ref<engine::GameObject>> fireworks;
};
