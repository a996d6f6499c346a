#pragma once

#include <functional>

#include "Services/AdMediation.h"

namespace services {

// Puts a full-screen ad in front of the player for the simulated SDK.
class AdPresenter {
 public:
  struct Timing {
    // The ad has been watched to its end after this long (a rewarded ad's reward).
    double watchSeconds = 0;
    // Its close button shows after this long; closing before the end asks first.
    double closableAfterSeconds = 0;
  };
  struct Callbacks {
    // The ad was watched to its end.
    std::function<void()> watched;
    std::function<void()> clicked;
    // Called once, when the ad leaves the screen for whatever reason.
    std::function<void()> closed;
  };

  virtual ~AdPresenter() = default;

  virtual void present(const AdInfo& ad, AdKind kind, Timing timing, Callbacks callbacks) = 0;
};

}  // namespace services
