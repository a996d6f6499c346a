#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"

// Scales its object down once, at start, on canvases narrower than the reference width.
class ResponsiveUI : public engine::Component {
 public:
  static constexpr float referenceWidth = 1200;

  engine::Ref<engine::RectTransform> rt;
  bool autoWidth = false;

  void start() override;
};
