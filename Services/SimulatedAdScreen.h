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
// counts down, and offers its close button once it may be closed. Closing a rewarded ad before
// its reward asks first, and the ad stands still while it asks. It reports once that the ad was
// watched, when the countdown runs out, and once that it closed, also when its scene goes first.
class SimulatedAdScreen : public engine::Component {
 public:
  static constexpr int sortingOrder = 2000;

  // closesByItself: the ad closes once watched to its end, for a run nobody watches.
  static SimulatedAdScreen& open(engine::Scene& scene, const AdInfo& ad, AdKind kind, AdPresenter::Timing timing,
                                 bool closesByItself, AdPresenter::Callbacks callbacks);

  void update() override;
  void onDestroy() override;

  // The close button: asks first when closing would lose a reward.
  void close();
  // The question's two answers.
  void closeUnwatched();
  void keepWatching();
  void click();
  bool canClose() const { return shownSeconds_ >= timing_.closableAfterSeconds; }
  bool watched() const { return shownSeconds_ >= timing_.watchSeconds; }
  bool asking() const { return closeQuestion->activeSelf(); }

  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::GameObject> closeButton;
  // "Close and lose the reward?", with its buttons.
  engine::Ref<engine::GameObject> closeQuestion;
  engine::Ref<engine::GameObject> closeUnwatchedButton;
  engine::Ref<engine::GameObject> keepWatchingButton;

 private:
  void buildCloseQuestion(engine::GameObject& root);
  void showCountdown();
  void countdownEnded();
  void destroyScreen();

  AdKind kind_ = AdKind::Interstitial;
  AdPresenter::Timing timing_;
  double shownSeconds_ = 0;
  bool closesByItself_ = false;
  AdPresenter::Callbacks callbacks_;
};

}  // namespace services
