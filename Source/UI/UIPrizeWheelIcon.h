#pragma once

#include <cstdint>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Device/WallClock.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

class SlidingUI;

// The prize wheel's button on the heads-up display. The server decides whether it shows and how
// long the next spin must wait; it can be pressed only when a rewarded ad is ready and no wait
// is left. Waiting, it is grey with a countdown; ready, it wears a badge and turns every 25 s.
class UIPrizeWheelIcon : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> prizeWheelRT;
  engine::Ref<engine::Image> prizeWheelImage;
  engine::Ref<SlidingUI> slidingUI;
  bool spinning = false;
  float startAngle = 0;
  float endAngle = 0;
  float anim = 0;
  // The server's verdict.
  bool visible = false;
  // The client's verdict: the icon can be pressed now.
  bool enabled = false;
  // Unset: no wait.
  std::optional<engine::WallClock::TimePoint> nextSpinTime;
  engine::Ref<engine::GameObject> countdownTimer;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::GameObject> notificationBadge;

  UIPrizeWheelIcon();

  void start() override;
  void update() override;

  // A negative time leaves the wait as it is.
  void refreshStatus(bool serverStatus, std::int32_t timeInSeconds = -1);
  void resetTimer(std::int32_t timeInSeconds);
  void refreshClientStatus();
  void onPress();
  void spinForAttention();
  void show();
  void hide();
  bool isSpinning() const;

 private:
  static bool rewardedAdReady();
  // Whole seconds until the next spin, cut toward zero; 0 without a wait.
  std::int32_t secondsToWait() const;
  void writeCountdown(std::int32_t seconds);
  void countDown();
  void turnForAttention();
};
