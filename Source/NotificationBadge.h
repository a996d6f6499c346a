#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// A number on any element; hidden at 0.
class NotificationBadge : public engine::Component {
 public:
  engine::Ref<engine::Text> valueText;

  void setValue(int value);
};
