#pragma once

#include "Services/AdPresenter.h"

namespace services {

// Puts the simulated SDK's ads on the screen as a SimulatedAdScreen in the latest loaded scene.
class SimulatedAdPresenter : public AdPresenter {
 public:
  // closesByItself: each ad closes when it has been watched to its end, as in a headless run.
  explicit SimulatedAdPresenter(bool closesByItself) : closesByItself_(closesByItself) {}

  void present(const AdInfo& ad, AdKind kind, Timing timing, Callbacks callbacks) override;

 private:
  bool closesByItself_;
};

}  // namespace services
