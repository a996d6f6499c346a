/*
 * Turns the server's answer, the readiness of a rewarded ad and a stored deadline into the look of
 * the wheel button. refreshStatus takes in the answer, and refreshClientStatus works out enabled,
 * tint, badge and countdown. Each update then advances the countdown, whose end calls
 * refreshClientStatus again, and the attention turn. The turn keeps itself going through delayed
 * calls, so a new chain may start only after the pending call is cancelled.
 */
#include "Source/UI/UIPrizeWheelIcon.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Color.h"
#include "Source/AdsManager.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/SlidingUI.h"
#include "Source/UI/UIPrizeWheel.h"

namespace {

constexpr float attentionSpinSeconds = 2.5f;
constexpr float attentionSpinDegrees = 720;
constexpr double attentionIntervalSeconds = 25;
constexpr engine::Color disabledTint{0.4f, 0.4f, 0.4f, 1};

engine::WallClock::TimePoint now() { return engine::platform<engine::WallClock>().now(); }

}  // namespace

bool UIPrizeWheelIcon::rewardedAdReady() { return AdsManager::instance.aliveAnd(&AdsManager::HasRewardedCached); }

// The delayed calls look the method up by this string, so it must match the one passed to invoke.
UIPrizeWheelIcon::UIPrizeWheelIcon() { defineMethod("spinForAttention", &UIPrizeWheelIcon::spinForAttention); }

void UIPrizeWheelIcon::start() {
  notificationBadge->setActive(false);
  spinForAttention();
}

void UIPrizeWheelIcon::update() {
  if (spinning) turnForAttention();
  if (countdownTimer->activeSelf()) countDown();
}

void UIPrizeWheelIcon::refreshStatus(bool serverStatus, std::int32_t timeInSeconds) {
  visible = serverStatus;
  // The new wait is stored before the look is worked out, so that a wait the server has just
  // given shows at once.
  if (timeInSeconds >= 0) resetTimer(timeInSeconds);
  refreshClientStatus();
  slidingUI->visible = visible;
}

void UIPrizeWheelIcon::resetTimer(std::int32_t timeInSeconds) { nextSpinTime = now() + std::chrono::seconds(timeInSeconds); }

void UIPrizeWheelIcon::refreshClientStatus() {
  const bool wasEnabled = enabled;
  enabled = rewardedAdReady();
  const std::int32_t remaining = secondsToWait();
  if (remaining >= 1) {
    enabled = false;
    countdownTimer->setActive(true);
    writeCountdown(remaining);
  } else {
    countdownTimer->setActive(false);
  }
  prizeWheelImage->color = enabled ? engine::Color::white() : disabledTint;
  notificationBadge->setActive(enabled);
  // Only the change from false to true starts a turn at once, so repeated refreshes leave a
  // running turn alone. Without the cancel, the pending retry would fire as well and leave two
  // chains of calls.
  if (!wasEnabled && enabled) {
    cancelInvoke();
    spinForAttention();
  }
}

void UIPrizeWheelIcon::onPress() {
  if (!PlayFabHUB::instance->hasInternet() || !rewardedAdReady()) return;
  // A press during the wait asks all the same: the server answers when the wheel is ready again.
  if (!enabled && secondsToWait() < 1) return;
  UIPrizeWheel::instance->onShowPrizeWheel();
}

void UIPrizeWheelIcon::spinForAttention() {
  // While disabled, the method only looks again 25 seconds later, which keeps the chain alive.
  if (!enabled) {
    invoke("spinForAttention", attentionIntervalSeconds);
    return;
  }
  startAngle = attentionSpinDegrees;
  endAngle = 0;
  spinning = true;
  anim = 0;
  prizeWheelRT->localRotation = 0;
}

void UIPrizeWheelIcon::show() { slidingUI->visible = true; }

void UIPrizeWheelIcon::hide() { slidingUI->visible = false; }

bool UIPrizeWheelIcon::isSpinning() const { return spinning && anim < 1; }

std::int32_t UIPrizeWheelIcon::secondsToWait() const {
  if (!nextSpinTime) return 0;
  // With 0.9 seconds left the cut gives 0, so the wait ends up to a second early. The clamp
  // precedes the cast because converting an out-of-range double to an integer is undefined.
  const double seconds = std::trunc(std::chrono::duration<double>(*nextSpinTime - now()).count());
  return static_cast<std::int32_t>(std::clamp<double>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

void UIPrizeWheelIcon::writeCountdown(std::int32_t seconds) {
  // 125 seconds give 2 minutes and a rest of 5, written 02:05; minutes do not carry into hours, so
  // 3725 seconds read 62:05.
  const float minutes = std::floor(static_cast<float>(seconds) / 60);
  const float rest = std::floor(static_cast<float>(seconds) - 60 * minutes);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
  timeText->text = text;
}

void UIPrizeWheelIcon::countDown() {
  const std::int32_t remaining = secondsToWait();
  writeCountdown(remaining);
  if (remaining > 0) return;
  countdownTimer->setActive(false);
  refreshClientStatus();
}

void UIPrizeWheelIcon::turnForAttention() {
  anim = std::clamp(anim + engine::Time::deltaTime() / attentionSpinSeconds, 0.0f, 1.0f);
  prizeWheelRT->localRotation = UIPrizeWheel::spinAngle(startAngle, endAngle, anim);
  if (anim < 1) return;
  spinning = false;
  invoke("spinForAttention", attentionIntervalSeconds);
}
