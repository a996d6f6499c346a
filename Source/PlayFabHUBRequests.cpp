/*
 * Turns the player's button presses and the end of a board into cloud-function calls. Most go
 * through executeCloudScript, which handles retries and the failure popup; requests about a board
 * attach the stored pair progress. Starting a game or shuffling raises the full-screen lock first,
 * and the cancel callbacks lower it again. The cash-out instead calls the backend client directly
 * and sorts its outcome into complete, failed or unknown for the withdraw screen.
 */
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
#include "Source/AdsManager.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

constexpr std::int32_t retryOnce = 1;
constexpr std::int32_t silent = -1;
const std::string withdrawFunction = "VKO_sendPaymentToGamertag";
const std::string withdrawFailedMessage = "Sorry, something went wrong! Please try again later.";

void showWaitLock() { FullScreenLock::instance->show(true); }

}  // namespace

void PlayFabHUB::addAdParameters(engine::Json& parameters) {
  parameters["cached"] = AdsManager::instance.aliveAnd(&AdsManager::HasInterstitialCached);
  parameters["relevantAds"] = PlayerSettings::instance->adTargetingEnabled;
}

void PlayFabHUB::beginNewGame() {
  // Offline, this returns before the lock is raised, so no lock is left up with no request under
  // way to bring it down.
  if (!hasInternet(later(&PlayFabHUB::beginNewGame))) return;
  showWaitLock();
  engine::Json parameters = engine::Json::object();
  // The old board's pairs have to go out with this request: the new-game action in the reply
  // empties the store.
  parameters["gameProgress"] = getGamePairsJSON();
  addAdParameters(parameters);
  parameters["loadingTooltip"] = loadingTooltip;
  parameters["gpNoInARow"] = uiScreenGreedyPig->noInARow;
  // The retry action is this whole method, so running it checks the network again, raises the lock
  // and collects fresh parameters.
  executeCloudScript("newGame", std::move(parameters), retryOnce, later(&PlayFabHUB::beginNewGame),
                     later(&PlayFabHUB::cancelServerRetry));
}

// Asks for the same "newGame" function as beginNewGame, but without the network check, the loading
// tooltip and the gpNoInARow count.
void PlayFabHUB::testMode() {
  showWaitLock();
  engine::Json parameters = engine::Json::object();
  parameters["gameProgress"] = getGamePairsJSON();
  addAdParameters(parameters);
  executeCloudScript("newGame", std::move(parameters), retryOnce, later(&PlayFabHUB::testMode),
                     later(&PlayFabHUB::cancelServerRetry));
}

void PlayFabHUB::validateGameWin() {
  validatingGameProgress = true;
  engine::Json parameters = engine::Json::object();
  addAdParameters(parameters);
  parameters["gameProgress"] = getGamePairsJSON();
  // "gpm" is sent only when the mode is on; its absence stands for off.
  if (MahjongBoard::instance->greedyPigMode) parameters["gpm"] = true;
  executeCloudScript("endGame", std::move(parameters), retryOnce, later(&PlayFabHUB::validateGameWin));
}

// Calls the same "endGame" function as a win, and no field says that the board was lost. Being
// silent, a failed call brings up no popup.
void PlayFabHUB::validateGameLoss() {
  engine::Json parameters = engine::Json::object();
  addAdParameters(parameters);
  parameters["gameProgress"] = getGamePairsJSON();
  executeCloudScript("endGame", std::move(parameters), silent);
}

// Gives no request to hasInternet, so nothing is sent later on the player's behalf. Offline the
// answer is false even when the shuffle costs nothing.
bool PlayFabHUB::canPressFreeShuffleButton() { return hasInternet() && shuffleCost == 0; }

void PlayFabHUB::onPressShuffleButton() {
  if (!hasInternet(later(&PlayFabHUB::onPressShuffleButton))) return;
  // Having exactly the price is enough: with a cost of 50, 50 gems send the request, while 49 open
  // the prize wheel and send nothing. The gem balance is not changed here.
  if (gems < shuffleCost) {
    UIPrizeWheel::instance->onShowPrizeWheel();
    return;
  }
  GameWinScreen::instance.ifAlive(&GameWinScreen::hide);
  GameOverScreen::instance.ifAlive(&GameOverScreen::hide);
  showWaitLock();
  engine::Json parameters = engine::Json::object();
  parameters["gameProgress"] = getGamePairsJSON();
  executeCloudScript("shuffleGame", std::move(parameters), retryOnce, later(&PlayFabHUB::onPressShuffleButton),
                     later(&PlayFabHUB::onShuffleButtonFailed));
}

// Undoes what onPressShuffleButton did before its request: the game-over screen it hid comes back
// first, then the lock goes down.
void PlayFabHUB::onShuffleButtonFailed() {
  GameOverScreen::instance->showAfterShuffleFail();
  hideFullScreenLock();
}

void PlayFabHUB::cancelServerRetry() { hideFullScreenLock(); }

void PlayFabHUB::refreshIconStatus() { executeCloudScript("refreshIconStatus", nullptr, silent); }

void PlayFabHUB::sendAnalyticsEvent(const std::string& analyticsEventNameInCapitals, engine::Json eventData) {
  engine::Json parameters = engine::Json::object();
  parameters["eventData"] = std::move(eventData);
  parameters["eventName"] = analyticsEventNameInCapitals;
  // The event name is used twice, as a parameter and as part of the function name: "LEVEL_UP"
  // calls "CLIENT_EVENT_LEVEL_UP".
  executeCloudScript("CLIENT_EVENT_" + analyticsEventNameInCapitals, std::move(parameters), silent);
}

void PlayFabHUB::onVKOGamerTagChanged() {
  engine::Json parameters = engine::Json::object();
  // A tag that was never set is sent as an empty string, so the field is present in every call.
  parameters["vkoGamerTag"] = PlayerSettings::instance->vkoGamerTag.value_or("");
  executeCloudScript("CLIENT_EVENT_VKOGAMERTAGCHANGED", std::move(parameters), silent);
}

// Bypasses executeCloudScript and with it the automatic retries and the Retry popup. A payment
// should not be repeated blindly, since a lost reply does not show whether the first request was
// carried out.
void PlayFabHUB::withdrawToVelkoro() {
  // No request is handed over here, so a cash-out refused offline is not sent when the network
  // returns; the player has to ask again.
  if (!hasInternet()) {
    UIWithdrawScreen::instance->OnWithdrawFailed("Please check internet status!");
    return;
  }
  engine::Json request = engine::Json::object();
  request["version"] = engine::platform<engine::Application>().version();
  request["platform"] = platformString;
  request["gameID"] = serverGameID;
  request["vkoGamerTag"] = PlayerSettings::instance->vkoGamerTag.value_or("");
  // The callbacks hold a Ref and test it, so a reply that arrives after the hub is destroyed is
  // dropped.
  const engine::Ref<PlayFabHUB> self(this);
  engine::platform<services::BackendClient>().executeCloudScript(
      withdrawFunction, request, cloudScriptRevision(),
      [self](const services::ExecuteResult& result) {
        if (self) self->OnWithdrawToVelkoro(result.functionResult);
      },
      [self](const services::BackendError& error) {
        if (self) self->OnWithdrawToVelkoroError(error);
      });
}

void PlayFabHUB::OnWithdrawToVelkoro(const engine::Json& result) {
  if (result.is_null()) {
    hideFullScreenLock();
    engine::Log::error("cash-out: the reply carried no result");
    UIWithdrawScreen::instance->OnWithdrawFailed(withdrawFailedMessage);
    return;
  }
  try {
    if (getJSONbool(result, "success")) {
      // Read before the balances are refreshed: if the amount has the wrong type, the exception
      // leaves them untouched.
      const std::int32_t satsWithdrawn = getJSONint(result, "satsWithdrawn");
      refreshCurrenciesFromJSON(result);
      engine::Log::info("cash-out of " + std::to_string(satsWithdrawn) + " sats sent");
      UIWithdrawScreen::instance->OnWithdrawComplete(satsWithdrawn);
      return;
    }
    const std::string failureMessage = getJSONstring(result, "failureMessage").value_or(withdrawFailedMessage);
    hideFullScreenLock();
    engine::Log::info("cash-out refused: " + failureMessage);
    UIWithdrawScreen::instance->OnWithdrawFailed(failureMessage);
  } catch (const JsonTypeError& unreadable) {
    // The server did answer, so the payment may have gone through. The screen is therefore told
    // that the outcome is unknown, not that the cash-out failed.
    hideFullScreenLock();
    engine::Log::error(std::string("cash-out: the reply is unreadable: ") + unreadable.what());
    UIWithdrawScreen::instance->OnWithdrawOutcomeUnknown();
  }
}

// An error here means no usable reply, which does not prove that nothing was paid; hence the
// unknown outcome.
void PlayFabHUB::OnWithdrawToVelkoroError(const services::BackendError& error) {
  hideFullScreenLock();
  engine::Log::error("cash-out: no reply: " + error.errorMessage);
  UIWithdrawScreen::instance->OnWithdrawOutcomeUnknown();
}

// Uses the shared rule's value for this seed and player id. When the rule yields none, a random
// number drawn from the rule's own bounds takes its place, so the caller gets a number either way.
std::int32_t PlayFabHUB::calculateMilliseconds(std::int32_t previousMilliseconds) const {
  if (const std::optional<int> check = rules::prizeWheelCheckValue(previousMilliseconds, playerPlayFabId)) {
    return *check;
  }
  return engine::Random::shared().range(rules::prizeWheelCheckLowest,
                                        rules::prizeWheelCheckLowest + rules::prizeWheelCheckRange);
}

void PlayFabHUB::onPressSatoshiRewardButton() {
  // A message already on screen is left alone, so repeated presses do not replace it.
  if (uiServerMessage->isShowing()) return;
  uiServerMessage->show("Rewards", "Finish the level to claim your satoshi rewards!", "Okay", "bitcoin_logo");
}

void PlayFabHUB::playLightHaptic() {
  if (PlayerSettings::instance->vibrateEnabled) engine::platform<services::Haptics>().impact(services::Haptics::Impact::Light);
}
