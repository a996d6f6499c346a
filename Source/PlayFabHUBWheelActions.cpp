/*
 * Runs the prize wheel from server actions: one routine opens it, the other takes a spin from the
 * rewarded ad to the updated balances. The prizes and the winning index arrive with the action, so
 * the wheel only plays out a result that is already settled. Each early exit of the spin leaves
 * the balances and counters untouched. On the full path the icons fly first and the counters
 * change afterwards.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Log.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitRewarded.h"
#include "Source/AdsManager.h"
#include "Source/AudioController.h"
#include "Source/CurrencyCounter.h"
#include "Source/PlayFabHUB.h"
#include "Source/RewardController.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIPrizeWheelIcon.h"

namespace {

constexpr double showPrizeWheelPause = 1;
constexpr double afterRevealPause = 1;
constexpr double stepPause = 0.5;
constexpr double blinkSeconds = 0.1;
constexpr int blinkCount = 3;
constexpr double closingPause = 1;
constexpr float balanceSoundVolume = 0.5f;

// Two coins per satoshi won; the amount is bounded first so that a huge one cannot overflow.
int coinsFor(std::int32_t amount) { return 2 * std::clamp(amount, 0, RewardController::maxCollectionIcons / 2); }

void flyPrizes(const engine::Json& prizes) {
  const JsonGetters json;
  for (const engine::Json& prize : prizes) {
    // A prize without a name, or with one other than these two, launches nothing: an empty
    // optional equals neither literal.
    const std::optional<std::string> name = json.getJSONstring(prize, "prize");
    const std::int32_t amount = JsonGetters::low32(json.getJSONulong(prize, "amount"));
    if (name == "sats") {
      // An amount of 7 launches 14 coins; 40 is clamped to 15 and launches 30, and a negative
      // amount gives 0.
      RewardController::instance->spawnSatoshiCollection(coinsFor(amount));
    } else if (name == "gems") {
      RewardController::instance->spawnGemCollection(amount);
    }
  }
}

engine::Routine blinkWinningSegment(engine::Ref<UIPrizeWheel> wheel) {
  wheel->showSegment(true);
  for (int i = 0; i < blinkCount; ++i) {
    co_await engine::seconds(blinkSeconds);
    wheel->showSegment(false);
    co_await engine::seconds(blinkSeconds);
    wheel->showSegment(true);
  }
}

// The rewarded ad now showing for the spin, or none.
engine::Ref<AdUnitRewarded> showRewardedAd() {
  if (!AdsManager::instance.aliveAnd(&AdsManager::HasRewardedCached)) return nullptr;
  const engine::Ref<AdUnit> unit = AdsManager::instance->ShowRewardedAd();
  // The cast gives null both for no unit and for a unit of another type, so the caller needs just
  // one test.
  return dynamic_cast<AdUnitRewarded*>(unit.get());
}

}  // namespace

engine::Routine PlayFabHUB::action_show_prizewheel(engine::Json currentGameAction) {
  UIPrizeWheel::instance->show(currentGameAction);
  hideFullScreenLock();
  co_await engine::seconds(showPrizeWheelPause);
}

engine::Routine PlayFabHUB::action_spin_prizewheel(engine::Json currentGameAction) {
  // The action is a by-value parameter and so lives in the coroutine's frame; prizes stays usable
  // across every suspension below.
  const engine::Json& prizes = getJSONarray(currentGameAction, "prizes");
  const std::int32_t prizeIndex = getJSONint(currentGameAction, "prizeIndex");
  // Done ahead of the exits below, so the next spin time takes effect even when no prize or ad is
  // available.
  prizeWheelIcon->resetTimer(low32(getJSONulong(currentGameAction, "nextSpinTime")));
  const engine::Ref<UIPrizeWheel> wheel = UIPrizeWheel::instance;
  if (prizes.is_null() || prizes.empty()) {
    wheel->hide();
    co_return;
  }
  const engine::Ref<AdUnitRewarded> adUnit = showRewardedAd();
  if (!adUnit) {
    wheel->restoreCloseButton();
    co_return;
  }
  // An SDK grants the reward while its ad is still up: the wheel turns once the player is back
  // to see it. Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
  const engine::WaitUntil watched = engine::waitWhile([adUnit] { return adUnit && adUnit->showingAd; });
  co_await watched;
  // The ad unit may have been destroyed during the wait, so it is tested again before its reward
  // flag is read.
  if (!adUnit || !adUnit->rewardGranted) {
    wheel->hide();
    co_return;
  }
  wheel->revealSpinResults(prizeIndex);
  co_await engine::seconds(afterRevealPause);
  const engine::WaitUntil turned = engine::waitWhile([wheel] { return wheel && wheel->isSpinning(); });
  co_await turned;
  co_await engine::seconds(stepPause);
  co_await blinkWinningSegment(wheel);
  flyPrizes(prizes);
  co_await engine::seconds(stepPause);
  wheel->hide();
  co_await engine::seconds(stepPause);
  AudioController::instance->play("gameWinCoinsSaved", balanceSoundVolume);
  // The action carries new totals, not amounts to add. The current balance is passed as the
  // default, to stand when the key is missing.
  satoshis = getJSONulong(currentGameAction, "SA", satoshis);
  gems = getJSONulong(currentGameAction, "GM", gems);
  satoshiCurrencyCounter->refreshValue(low32(satoshis), true);
  gemsCurrencyCounter->refreshValue(low32(gems), true);
  co_await engine::seconds(stepPause);
  wheel->hide();
  co_await engine::seconds(closingPause);
  wheel->restoreCloseButton();
}
