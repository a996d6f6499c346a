#pragma once

#include "Services/Haptics.h"

namespace services {

// A desktop has no vibration motor: each effect becomes a debug-log line.
class LocalHaptics : public Haptics {
 public:
  void impact(Impact strength) override;
};

}  // namespace services
