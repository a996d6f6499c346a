#pragma once

#include <functional>

#include "Services/AdMediation.h"

namespace services {

// Puts a full-screen ad in front of the player for the simulated SDK.
class AdPresenter {
 public:
  struct Callbacks {
    // The countdown ran out: the ad was watched to its end.
    std::function<void()> watched;
    std::function<void()> clicked;
    // Called once, when the ad leaves the screen for whatever reason.
    std::function<void()> closed;
  };

  virtual ~AdPresenter() = default;

  virtual void present(const AdInfo& ad, AdKind kind, double countdownSeconds, Callbacks callbacks) = 0;
};

}  // namespace services
