#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"

// A top bar kept below the unsafe top edge of the screen.
class UISafeArea : public engine::Component {
 public:
  float minimumVerticalBorder = 16;
  engine::Ref<engine::RectTransform> rt;

  void start() override;
  void refresh();
};
