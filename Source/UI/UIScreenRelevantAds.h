#pragma once

#include "Engine/Core/Component.h"

// The one-time question whether ads may be personalised; either answer creates the preference,
// so the question never comes back.
class UIScreenRelevantAds : public engine::Component {
 public:
  void show();
  void onAccept();
  void onDeny();
};
