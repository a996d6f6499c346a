#pragma once

namespace services {

// The device's haptic feedback.
class Haptics {
 public:
  enum class Impact { Light, Medium, Heavy };

  virtual ~Haptics() = default;

  virtual void impact(Impact strength) = 0;
};

}  // namespace services
