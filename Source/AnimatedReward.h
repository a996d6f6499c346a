#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector2.h"
#include "Engine/UI/Vector3.h"
#include "Source/AnimatedIcon.h"
#include "Source/UI/PulseRT.h"

// A reward icon in flight: an optional burst outwards, then an accelerating flight onto its
// target, growing or shrinking to the target's size; it pulses the target when it lands.
class AnimatedReward : public AnimatedIcon {
 public:
  engine::Ref<engine::RectTransform> destinationRT;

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
  void drawFlightTimes(bool burstVelocity);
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
  bool animating = false;
};
