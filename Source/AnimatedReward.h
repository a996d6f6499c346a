#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Vector2.h"
#include "Engine/UI/Vector3.h"
#include "Source/UI/PulseRT.h"

// A reward icon in flight: an optional burst outwards, then an accelerating flight onto its
// target, growing or shrinking to the target's size; it pulses the target when it lands.
class AnimatedReward : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::RectTransform> destinationRT;
  engine::Ref<engine::Image> image;
  std::vector<std::shared_ptr<const engine::Sprite>> spriteAnimation;
  float animationSpeedSecondsMin = 1;
  float animationSpeedSecondsMax = 2;

  void start() override;
  void update() override;

  void initialise(engine::RectTransform& startRT, engine::RectTransform& targetRT,
                  bool burstVelocity = true, float burstScale = 1);
  void initialiseSatoshiCollection(engine::RectTransform& startRT, engine::RectTransform& targetRT,
                                   bool burstVelocity = true);
  void initialiseGemCollection(engine::RectTransform& startRT, engine::RectTransform& targetRT,
                               bool burstVelocity = true);
  float getTotalLifeTime() const;

 private:
  void redrawCollectionTimes(bool burstVelocity);
  void land();

  float homeAnimTime = 0;
  float burstTime = 0;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  engine::Vector3 burstPos;
  float burstSeconds = 1;
  float homeSeconds = 0.6f;
  engine::Vector2 originalSizeDelta;
  engine::Vector2 targetSizeDelta;
  engine::Ref<PulseRT> targetPulseRT;
  float animationSpeedSeconds = 1;
  float animationTime = 0;
  bool animating = false;
};
