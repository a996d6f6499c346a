#pragma once

#include "Engine/UI/Vector3.h"
#include "Source/AnimatedIcon.h"

// A coin that rises along an arc and floats away by itself, cycling through its frames.
class AnimatedBitcoin : public AnimatedIcon {
 public:
  void start() override;
  void update() override;

 private:
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  float bounceAnimTime = 0;
};
