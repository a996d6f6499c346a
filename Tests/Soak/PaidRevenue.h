#pragma once

#include <vector>

#include "Engine/Core/Event.h"
#include "Services/AdMediation.h"

namespace soak {

// What the ad SDK paid the game for its full-screen ads, summed as 32-bit floats in the order
// paid: the figure the game's "atv" must reach. It listens from its making to its end.
class PaidRevenue {
 public:
  explicit PaidRevenue(services::AdMediation& sdk);
  PaidRevenue(const PaidRevenue&) = delete;
  PaidRevenue& operator=(const PaidRevenue&) = delete;

  float total() const { return runningTotals_.empty() ? 0.0f : runningTotals_.back(); }
  // The total after each paid ad, first to last.
  const std::vector<float>& runningTotals() const { return runningTotals_; }

 private:
  void paid(const services::AdInfo& ad);

  std::vector<float> runningTotals_;
  engine::Subscription interstitial_;
  engine::Subscription rewarded_;
};

}  // namespace soak
