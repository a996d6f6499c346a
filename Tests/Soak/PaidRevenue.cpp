#include "PaidRevenue.h"

#include <cmath>
#include <string>

namespace soak {

PaidRevenue::PaidRevenue(services::AdMediation& sdk)
    : interstitial_(sdk.interstitialEvents.revenuePaid.subscribe(
          [this](const std::string&, const services::AdInfo& ad) { paid(ad); })),
      rewarded_(sdk.rewardedEvents.revenuePaid.subscribe(
          [this](const std::string&, const services::AdInfo& ad) { paid(ad); })) {}

// The game counts a revenue that is no finite float as nothing.
void PaidRevenue::paid(const services::AdInfo& ad) {
  const auto revenue = static_cast<float>(ad.revenue);
  runningTotals_.push_back(total() + (std::isfinite(revenue) ? revenue : 0.0f));
}

}  // namespace soak
