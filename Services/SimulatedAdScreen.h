#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"
#include "Services/AdMediation.h"
#include "Services/AdPresenter.h"

namespace services {

// The simulated SDK's full-screen ad: it covers the window on a canvas above every other,
// counts down, and then offers its close button. It reports once that the ad was watched, when
// the countdown runs out, and once that it closed, also when its scene goes first.
class SimulatedAdScreen : public engine::Component {
 public:
  static constexpr int sortingOrder = 2000;

  // closesByItself: the ad closes when its countdown ends, for a run nobody watches.
  static SimulatedAdScreen& open(engine::Scene& scene, const AdInfo& ad, AdKind kind, double countdownSeconds,
                                 bool closesByItself, AdPresenter::Callbacks callbacks);

  void update() override;
  void onDestroy() override;

  void close();
  void click();
  bool canClose() const { return remainingSeconds_ <= 0; }

  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::GameObject> closeButton;

 private:
  void showCountdown();
  void countdownEnded();

  AdKind kind_ = AdKind::Interstitial;
  double remainingSeconds_ = 0;
  bool closesByItself_ = false;
  AdPresenter::Callbacks callbacks_;
};

}  // namespace services
