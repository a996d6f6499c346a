#include <cstdint>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/Application.h"
#include "Services/BackendClient.h"
#include "Services/Haptics.h"
#include "Shared/PrizeWheelCheck.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIServerMessage.h"

namespace {

constexpr std::int32_t retryOnce = 1;
constexpr std::int32_t silent = -1;
const std::string withdrawFunction = "VKO_sendPaymentToGamertag";
const std::string withdrawFailedMessage = "Sorry, something went wrong! Please try again later.";
// Until the offer screen keeps its count, every offer counts as the first in a row.
constexpr std::int32_t declinedOffersInARow = 0;

template <class T>
T& platform() {
  return engine::Engine::current().platform<T>();
}

// A hub operation to run later; it does nothing once the hub is gone.
std::function<void()> later(PlayFabHUB& hub, void (PlayFabHUB::*operation)()) {
  const engine::Ref<PlayFabHUB> self(hub);
  return [self, operation] {
    if (PlayFabHUB* live = self.get()) (live->*operation)();
  };
}

void showWaitLock() { FullScreenLock::instance->show(true); }

void hideLock() {
  if (FullScreenLock::instance) FullScreenLock::instance->hide();
}

}  // namespace

void PlayFabHUB::beginNewGame() {
  if (!hasInternet()) return;
  showWaitLock();
  engine::Json parameters = engine::Json::object();
  parameters["gameProgress"] = getGamePairsJSON();
  parameters["cached"] = adEnvelopeStateBeforeAdsStart().interstitialCached;
  parameters["relevantAds"] = PlayerSettings::instance->adTargetingEnabled;
  parameters["loadingTooltip"] = loadingTooltip;
  parameters["gpNoInARow"] = declinedOffersInARow;
  executeCloudScript("newGame", std::move(parameters), retryOnce, later(*this, &PlayFabHUB::beginNewGame),
                     later(*this, &PlayFabHUB::cancelServerRetry));
}

void PlayFabHUB::testMode() {
  showWaitLock();
  engine::Json parameters = engine::Json::object();
  parameters["gameProgress"] = getGamePairsJSON();
  parameters["cached"] = adEnvelopeStateBeforeAdsStart().interstitialCached;
  parameters["relevantAds"] = PlayerSettings::instance->adTargetingEnabled;
  executeCloudScript("newGame", std::move(parameters), retryOnce, later(*this, &PlayFabHUB::testMode),
                     later(*this, &PlayFabHUB::cancelServerRetry));
}

void PlayFabHUB::validateGameWin() {
  validatingGameProgress = true;
  engine::Json parameters = engine::Json::object();
  parameters["cached"] = adEnvelopeStateBeforeAdsStart().interstitialCached;
  parameters["relevantAds"] = PlayerSettings::instance->adTargetingEnabled;
  parameters["gameProgress"] = getGamePairsJSON();
  if (MahjongBoard::instance->greedyPigMode) parameters["gpm"] = true;
  executeCloudScript("endGame", std::move(parameters), retryOnce, later(*this, &PlayFabHUB::validateGameWin));
}

void PlayFabHUB::validateGameLoss() {
  engine::Json parameters = engine::Json::object();
  parameters["cached"] = adEnvelopeStateBeforeAdsStart().interstitialCached;
  parameters["relevantAds"] = PlayerSettings::instance->adTargetingEnabled;
  parameters["gameProgress"] = getGamePairsJSON();
  executeCloudScript("endGame", std::move(parameters), silent);
}

bool PlayFabHUB::canPressFreeShuffleButton() { return hasInternet() && shuffleCost == 0; }

void PlayFabHUB::onPressShuffleButton() {
  if (!hasInternet()) return;
  if (gems < shuffleCost) {
    engine::Log::info("shuffle needs " + std::to_string(shuffleCost) + " gems, the player has " + std::to_string(gems));
    return;
  }
  if (GameWinScreen::instance) GameWinScreen::instance->hide();
  if (GameOverScreen::instance) GameOverScreen::instance->hide();
  showWaitLock();
  engine::Json parameters = engine::Json::object();
  parameters["gameProgress"] = getGamePairsJSON();
  executeCloudScript("shuffleGame", std::move(parameters), retryOnce, later(*this, &PlayFabHUB::onPressShuffleButton),
                     later(*this, &PlayFabHUB::onShuffleButtonFailed));
}

void PlayFabHUB::onShuffleButtonFailed() {
  GameOverScreen::instance->showAfterShuffleFail();
  hideLock();
}

void PlayFabHUB::cancelServerRetry() { hideLock(); }

void PlayFabHUB::refreshIconStatus() { executeCloudScript("refreshIconStatus", nullptr, silent); }

void PlayFabHUB::sendAnalyticsEvent(const std::string& analyticsEventNameInCapitals, engine::Json eventData) {
  engine::Json parameters = engine::Json::object();
  parameters["eventData"] = std::move(eventData);
  parameters["eventName"] = analyticsEventNameInCapitals;
  executeCloudScript("CLIENT_EVENT_" + analyticsEventNameInCapitals, std::move(parameters), silent);
}

void PlayFabHUB::onVKOGamerTagChanged() {
  engine::Json parameters = engine::Json::object();
  parameters["vkoGamerTag"] = PlayerSettings::instance->vkoGamerTag.value_or("");
  executeCloudScript("CLIENT_EVENT_VKOGAMERTAGCHANGED", std::move(parameters), silent);
}

void PlayFabHUB::withdrawToVelkoro() {
  if (!hasInternet()) {
    engine::Log::info("cash-out not sent: Please check internet status!");
    return;
  }
  engine::Json request = engine::Json::object();
  request["version"] = platform<engine::Application>().version();
  request["platform"] = platformString;
  request["gameID"] = serverGameID;
  request["vkoGamerTag"] = PlayerSettings::instance->vkoGamerTag.value_or("");
  const std::optional<std::int32_t> revision =
      cloudScriptSpecificRevision != -1 ? std::optional(cloudScriptSpecificRevision) : std::nullopt;
  const engine::Ref<PlayFabHUB> self(this);
  platform<services::BackendClient>().executeCloudScript(
      withdrawFunction, request, revision,
      [self](const services::ExecuteResult& result) {
        if (self) self->OnWithdrawToVelkoro(result.functionResult);
      },
      [self](const services::BackendError& error) {
        if (self) self->OnWithdrawToVelkoroError(error);
      });
}

void PlayFabHUB::OnWithdrawToVelkoro(const engine::Json& result) {
  if (result.is_null()) {
    hideLock();
    engine::Log::error("cash-out: " + withdrawFailedMessage);
    return;
  }
  if (getJSONbool(result, "success")) {
    const std::int32_t satsWithdrawn = getJSONint(result, "satsWithdrawn");
    refreshCurrenciesFromJSON(result);
    engine::Log::info("cash-out of " + std::to_string(satsWithdrawn) + " sats sent");
    return;
  }
  const std::string failureMessage = getJSONstring(result, "failureMessage").value_or(withdrawFailedMessage);
  hideLock();
  engine::Log::error("cash-out refused: " + failureMessage);
}

void PlayFabHUB::OnWithdrawToVelkoroError(const services::BackendError& error) {
  hideLock();
  engine::Log::error("cash-out: Network error please try again shortly (" + error.errorMessage + ")");
}

std::int32_t PlayFabHUB::calculateMilliseconds(std::int32_t previousMilliseconds) const {
  if (const std::optional<int> check = rules::prizeWheelCheckValue(previousMilliseconds, playerPlayFabId)) {
    return *check;
  }
  return engine::Random::shared().range(rules::prizeWheelCheckLowest,
                                        rules::prizeWheelCheckLowest + rules::prizeWheelCheckRange);
}

void PlayFabHUB::onPressSatoshiRewardButton() {
  if (uiServerMessage->isShowing()) return;
  uiServerMessage->show("Rewards", "Finish the level to claim your satoshi rewards!", "Okay", "bitcoin_logo");
}

void PlayFabHUB::playLightHaptic() {
  if (PlayerSettings::instance->vibrateEnabled) platform<services::Haptics>().impact(services::Haptics::Impact::Light);
}
