#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

// A fill bar with a caption; the fill eases towards its target every frame.
class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> progressFill;
  float progress = 0;
  float targetProgress = 0;
  bool animate = false;

  void awake() override;
  void update() override;

  // The fill always eases, whatever _animate says.
  void setProgress(float newProgress, std::string newText, bool _animate = false);
  // Caption "progress/target" and the fill at that fraction, clamped to 0..1.
  void setProgress(int count, int target);
  void reset();
};
