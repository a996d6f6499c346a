#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector3.h"

// A dollar note bobbing on its tile; the notes around the loop make a travelling wave.
class DollarNote : public engine::Component {
 public:
  static constexpr int tilesPerLoop = 28;
  static constexpr float bobHeight = 10;
  static constexpr float bobsPerSecond = 0.25f;

  int tileIndex = 0;
  // Phase in radians.
  float animOffset = 0;
  engine::Ref<engine::RectTransform> rt;
  engine::Vector3 originalPos;

  void start() override;
  void update() override;
  void setTileIndex(int index);
};
