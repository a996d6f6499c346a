/*
 * Runs the prize wheel from request to result. onShowPrizeWheel hides the game-over popup and asks
 * the server; show then fills and opens the wheel, or gives the popup back. onSpinPrizeWheel sends
 * the spin, revealSpinResults sets the angles from the prize index, and update turns the wheel as
 * anim runs from 0 to 1. showGameOverScreen carries through these steps whether the popup has to
 * return.
 */
#include "Source/UI/UIPrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Color.h"
#include "Source/AdsManager.h"
#include "Source/GameOverScreen.h"
#include "Source/Interpolate.h"
#include "Source/JsonGetters.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIPrizeWheelIcon.h"

namespace {

constexpr float spinSeconds = 7;
constexpr float turnsPerSpinDegrees = 9 * 360;
constexpr float swingFrom = 0.85f;
constexpr float swingDegrees = 15;
constexpr std::int32_t silent = -1;

}  // namespace

bool UIPrizeWheel::rewardedAdReady() { return AdsManager::instance.aliveAnd(&AdsManager::HasRewardedCached); }

float UIPrizeWheel::spinAngle(float start, float end, float anim) {
  float angle = Interpolate::easeOutCubic(start, end, anim);
  if (anim > swingFrom) {
    // u runs from 0 to 1 over the last stretch, and the swing is zero at both ends, so the angle
    // does not jump. At anim 0.925, u is 0.5 and the swing is 0.5 * 15 * -1 = -7.5 degrees.
    const float u = (anim - swingFrom) / (1 - swingFrom);
    angle += u * (swingDegrees * std::sin(-std::numbers::pi_v<float> * u));
  }
  return angle;
}

void UIPrizeWheel::BootstrapStartup() {
  instance = this;
  // showGameOverScreen starts out false, so closing the wheel at startup does not raise the popup.
  hide();
}

void UIPrizeWheel::update() {
  if (!spinning) return;
  // The clamp makes the last frame land exactly on 1, where spinAngle gives the end angle and
  // isSpinning turns false.
  anim = std::clamp(anim + engine::Time::deltaTime() / spinSeconds, 0.0f, 1.0f);
  prizeWheelRT->localRotation = spinAngle(startAngle, endAngle, anim);
  // Doubling anim fades the blurred image out over the first half of the spin, 3.5 of the 7
  // seconds; min then holds it clear.
  prizeWheelBlurred->color = engine::Color::white().withAlpha(Interpolate::easeInQuad(1, 0, std::min(2 * anim, 1.0f)));
}

void UIPrizeWheel::onShowPrizeWheel() {
  if (!PlayFabHUB::instance->hasInternet() || !rewardedAdReady()) return;
  const engine::Ref<GameOverScreen> gameOver = GameOverScreen::instance;
  // Read before the popup is hidden; afterwards it would look as if it had not been up.
  showGameOverScreen = gameOver && gameOver->gameObject().activeSelf();
  gameOver.ifAlive(&GameOverScreen::hide);
  FullScreenLock::instance->show(true);
  const engine::Ref<UIPrizeWheel> self(this);
  PlayFabHUB::instance->executeCloudScript("showPrizeWheel", nullptr, silent, {}, {}, [self] {
    if (self) self->giveBackGameOverScreen();
  });
}

void UIPrizeWheel::show(const engine::Json& currentGameAction) {
  const JsonGetters json;
  const engine::Json prizes = json.getJSONarray(currentGameAction, "prizes");
  if (prizes.is_array() && prizes.empty()) {
    // The server's answer while the wheel waits; its message says until when.
    engine::Log::info("prize wheel not shown: the server has no wheel now");
    giveBackGameOverScreen();
    return;
  }
  if (prizes.is_null() || prizes.size() != segmentCount) {
    engine::Log::error("prize wheel not shown: the prize list does not hold " + std::to_string(segmentCount) +
                       " prizes");
    giveBackGameOverScreen();
    return;
  }
  // Kept for onSpinPrizeWheel, which derives the spin's "ms" parameter from it.
  pwSeed = json.getJSONint(currentGameAction, "pwSeed");
  if (!fillSegments(prizes)) {
    giveBackGameOverScreen();
    return;
  }
  gameObject().setActive(true);
  spinButton->setActive(true);
  closeButton->setActive(true);
  prizeWheelSegment->setActive(false);
  prizeWheelBlurred->color = engine::Color::white().withAlpha(0);
  // Without a cached ad the wheel still opens, but only the close button is offered.
  if (!rewardedAdReady()) spinButton->setActive(false);
}

// Stops at the first bad prize and answers false; the segments before it already hold the new
// prizes, but show then does not activate the wheel.
bool UIPrizeWheel::fillSegments(const engine::Json& prizes) {
  const JsonGetters json;
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const std::optional<std::string> prize = json.getJSONstring(prizes[i], "prize");
    const std::int32_t amount = json.getJSONint(prizes[i], "amount");
    if (!prize || prize->empty() || amount == 0) {
      engine::Log::error("prize wheel not shown: prize " + std::to_string(i) + " has no name or no amount");
      return false;
    }
    prizeAmounts[i]->text = std::to_string(amount);
    // Any name other than "sats" gets the gems picture.
    prizeIcons[i]->sprite = *prize == "sats" ? satsSprite : gemsSprite;
  }
  return true;
}

void UIPrizeWheel::onSpinPrizeWheel() {
  if (!PlayFabHUB::instance->hasInternet() || !rewardedAdReady()) return;
  spinButton->setActive(false);
  closeButton->setActive(false);
  engine::Json parameters = engine::Json::object();
  parameters["ms"] = PlayFabHUB::instance->calculateMilliseconds(pwSeed);
  // The server answers one spin per wheel shown, so a failed one leaves only the way out.
  const engine::Ref<UIPrizeWheel> self(this);
  PlayFabHUB::instance->executeCloudScript("spinPrizeWheel", std::move(parameters), silent, {}, {}, [self] {
    // The reference is tested when the callback runs, so a wheel destroyed in the meantime is left
    // alone.
    if (self) self->restoreCloseButton();
  });
}

void UIPrizeWheel::revealSpinResults(std::int32_t prizeIndex) {
  anim = 0;
  spinning = true;
  startAngle += turnsPerSpinDegrees;
  // The start is a whole number of turns, so the wheel begins at its zero position and turns down
  // to the prize. For index 3 the end is 3 * 45 = 135, and a first spin covers 3240 - 135 = 3105
  // degrees.
  endAngle = static_cast<float>(prizeIndex) * segmentDegrees;
  prizeWheelRT->localRotation = startAngle;
}

void UIPrizeWheel::hide() {
  gameObject().setActive(false);
  if (showGameOverScreen) GameOverScreen::instance.ifAlive(&GameOverScreen::showAfterPrizeWheel);
  prizeWheelIcon.ifAlive(&UIPrizeWheelIcon::refreshClientStatus);
}

void UIPrizeWheel::restoreCloseButton() { closeButton->setActive(true); }

bool UIPrizeWheel::isSpinning() const { return spinning && anim < 1; }

void UIPrizeWheel::showSegment(bool show) { prizeWheelSegment->setActive(show); }

void UIPrizeWheel::giveBackGameOverScreen() {
  if (!showGameOverScreen) return;
  // Cleared first, so a second refusal does not raise the popup again.
  showGameOverScreen = false;
  GameOverScreen::instance.ifAlive(&GameOverScreen::showAfterPrizeWheel);
}
