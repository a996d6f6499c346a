/*
 * Sends the hub's cloud-function calls and settles their outcome. executeCloudScript packs its
 * arguments into a shared CloudCall; sendCloudCall merges the parameters into a fresh envelope and
 * hands the backend client one callback for a result and one for an error. A result's game actions
 * go to OnGameActionSuccess, while a failure leads to a delayed resend, a quiet lowering of the
 * lock or a popup with Retry. Replies to the start-up requests are also checked for the flag that
 * the start-up waits for.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "Services/BackendClient.h"
#include "Source/AdsManager.h"
#include "Source/FirebaseController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIServerMessage.h"

namespace {

constexpr double cloudRetryDelaySeconds = 5;
const std::string failureTitle = "Oops!";
const std::string failureMessage = "Couldn't connect to Mahjong server, please try again";

// A desktop has no ringer switch: the device is never on mute.
constexpr bool deviceMuted = false;

// The start-up requests and the flag each reply must set before the start-up can go on.
bool PlayFabHUB::*startUpFlagOf(const std::string& functionName) {
  // These names must equal the ones that GetServerConfig and RefreshGameStatus send; a name that
  // differs gets a null pointer and its reply goes unchecked.
  if (functionName == "getConfig") return &PlayFabHUB::hasGameConfig;
  if (functionName == "refreshGameStatus") return &PlayFabHUB::hasGameStatus;
  return nullptr;
}

void logScriptError(const services::ScriptError& scriptError) {
  engine::Log::error(scriptError.error);
  engine::Log::error(scriptError.message);
  engine::Log::error(scriptError.stackTrace);
}

}  // namespace

// What one call keeps between its sending and its completion, and for its automatic retries.
struct PlayFabHUB::CloudCall {
  std::string functionName;
  engine::Json additionalParams;
  // Automatic retries still left. -1 marks a silent call, and 0 means that the next error shows
  // the popup.
  std::int32_t retryCount;
  std::function<void()> retryAction;
  std::function<void()> cancelAction;
  std::function<void()> failureAction;
};

// Widening 0.1f directly would put 0.10000000149011612 into the JSON. Here to_chars gives "0.1",
// from_chars reads that as the double 0.1, and the JSON says 0.1.
engine::Json PlayFabHUB::jsonFloat(float value) {
  // The double nearest to the float's shortest decimal text is written back as that text.
  std::array<char, 32> text{};
  // The result code is not checked because the shortest text of a float fits easily into 32
  // characters.
  const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  double widened = 0;
  std::from_chars(text.data(), end, widened);
  return widened;
}

PlayFabHUB::AdEnvelopeState PlayFabHUB::adEnvelopeState() {
  // A scene without ads reports none cached and no revenue, on a physical device.
  AdEnvelopeState state{.physicalDevice = true,
                        .adsTotalValue = 0,
                        .bannerTotalValue = 0,
                        .interstitialCached = false,
                        .rewardedCached = false,
                        .bestInterstitialValue = 0,
                        .bestRewardedValue = 0};
  AdsManager::instance.ifAlive([&state](const AdsManager& ads) {
    state = AdEnvelopeState{.physicalDevice = ads.isPhysicalDevice(),
                            .adsTotalValue = ads.adsTotalValue,
                            .bannerTotalValue = ads.bannerTotalValue,
                            .interstitialCached = ads.HasInterstitialCached(),
                            .rewardedCached = ads.HasRewardedCached(),
                            .bestInterstitialValue = ads.bestInterstitialValue(),
                            .bestRewardedValue = ads.bestRewardedValue()};
  });
  return state;
}

// Built anew for each sending, so an automatic retry reports the game id and ad values of that
// moment, not those of the first attempt. Every key set here is reserved: sendCloudCall refuses a
// parameter of the same name.
engine::Json PlayFabHUB::requestEnvelope() const {
  const auto& application = engine::platform<engine::Application>();
  const auto& device = engine::platform<engine::DeviceInfo>();
  const AdEnvelopeState ads = adEnvelopeState();
  engine::Json envelope = engine::Json::object();
  envelope["version"] = application.version();
  envelope["platform"] = platformString;
  envelope["gameID"] = serverGameID;
  envelope["dv"] = ads.physicalDevice;
  envelope["atv"] = jsonFloat(ads.adsTotalValue);
  envelope["btv"] = jsonFloat(ads.bannerTotalValue);
  envelope["appid"] = application.identifier();
  envelope["dvid"] = device.uniqueIdentifier();
  envelope["dvmodel"] = device.model();
  envelope["dvos"] = device.operatingSystem();
  envelope["mute"] = deviceMuted;
  envelope["icached"] = ads.interstitialCached;
  envelope["rcached"] = ads.rewardedCached;
  envelope["ival"] = jsonFloat(ads.bestInterstitialValue);
  envelope["rval"] = jsonFloat(ads.bestRewardedValue);
  return envelope;
}

void PlayFabHUB::executeCloudScript(const std::string& functionName, engine::Json additionalParams,
                                    std::int32_t retryCount, std::function<void()> retryAction,
                                    std::function<void()> cancelAction, std::function<void()> failureAction) {
  sendCloudCall(std::make_shared<CloudCall>(CloudCall{functionName, std::move(additionalParams), retryCount,
                                                      std::move(retryAction), std::move(cancelAction),
                                                      std::move(failureAction)}));
}

// Both callbacks share ownership of the call, so its record outlives this method. They hold the
// hub by a reference that they test first, and a reply that arrives after the hub is destroyed
// does nothing.
void PlayFabHUB::sendCloudCall(const std::shared_ptr<CloudCall>& call) {
  engine::Json parameter = requestEnvelope();
  // JSON null, the default, sends the envelope alone.
  if (!call->additionalParams.is_null()) {
    if (!call->additionalParams.is_object()) {
      throw std::invalid_argument("cloud function " + call->functionName + ": parameters must be a JSON object");
    }
    for (const auto& [key, value] : call->additionalParams.items()) {
      // A parameter called "gameID", for instance, throws before anything is sent instead of
      // replacing the envelope's value.
      if (parameter.contains(key)) {
        throw std::invalid_argument("cloud function " + call->functionName + ": parameter \"" + key +
                                    "\" is a key of the request envelope");
      }
      parameter[key] = value;
    }
  }
  const engine::Ref<PlayFabHUB> self(this);
  engine::platform<services::BackendClient>().executeCloudScript(
      call->functionName, parameter, cloudScriptRevision(),
      [self, call](const services::ExecuteResult& result) {
        if (self) self->onCloudCallResult(*call, result);
      },
      [self, call](const services::BackendError& error) {
        if (self) self->onCloudCallError(*call, error);
      });
}

// Handles calls that reached the server. The script itself may still have failed, which shows as a
// null function result; such a failure is not retried automatically, whatever retryCount says.
void PlayFabHUB::onCloudCallResult(const CloudCall& call, const services::ExecuteResult& result) {
  engine::Log::info("cloud function " + call.functionName +
                    (result.functionResult.is_null() ? ": failed on the server" : ": succeeded"));
  if (!result.functionResult.is_null()) {
    if (!result.functionResult.is_object()) {
      throw JsonTypeError("result of " + call.functionName + " is not a JSON object");
    }
    const engine::RoutineHandle dispatcher = OnGameActionSuccess(result.functionResult);
    bool PlayFabHUB::*const awaited = startUpFlagOf(call.functionName);
    // Once the flag is set, later replies to the same function skip this check. Otherwise the
    // verdict must wait until the reply's actions have played out, since one of them may set it.
    if (awaited && !(this->*awaited)) {
      startRoutine(confirmStartUpReply(dispatcher, call.retryAction, awaited), "confirmStartUpReply");
    }
    return;
  }
  // A reply without error details is logged with an empty ScriptError.
  const services::ScriptError scriptError = result.scriptError.value_or(services::ScriptError{});
  // Here the presence of a retry or cancel action selects the popup, not retryCount. The failure
  // action is left out on this path, as the popup's buttons decide what follows.
  if (call.retryAction || call.cancelAction) {
    engine::Log::error("OnGameActionSuccess: Function Result");
    logScriptError(scriptError);
    FirebaseController::instance->logEvent("CLOUDSCRIPT_FAIL", {{"error", scriptError.error},
                                                                {"errormessage", scriptError.message},
                                                                {"errortrace", scriptError.stackTrace}});
    showCloudFailurePopup(call);
    return;
  }
  engine::Log::error("OnGameActionSuccess: No Function Result");
  logScriptError(scriptError);
  hideFullScreenLock();
  if (call.failureAction) call.failureAction();
}

void PlayFabHUB::onCloudCallError(CloudCall& call, const services::BackendError& error) {
  // With retryCount 1, a first transient error lowers it to 0 and resends after the delay; a
  // second one finds 0, which is neither a retry nor silent, and shows the popup. An error outside
  // the retryable list goes past this branch at once.
  if (call.retryCount >= 1 && isRetryableErrorCode(error.errorCode)) {
    // Lowered before it is copied into the coroutine: the resend makes a new CloudCall from that
    // number, and without the decrement the retries would not end.
    call.retryCount -= 1;
    startRoutine(retryCloudScriptCoroutine(call.functionName, call.retryAction, call.cancelAction,
                                           call.additionalParams, call.retryCount, call.failureAction),
                 "retryCloudScriptCoroutine");
    return;
  }
  if (call.retryCount == -1) {
    OnError(error);
    if (call.failureAction) call.failureAction();
    return;
  }
  FirebaseController::instance->logEvent("CLOUDSCRIPT_FAIL", {{"error", error.errorName},
                                                              {"errormessage", error.errorMessage},
                                                              {"httpstatus", error.httpStatus}});
  showCloudFailurePopup(call);
}

// The popup does not resend the call itself. Retry runs the caller's action, which for the
// start-up requests calls the whole method again with a new automatic retry.
void PlayFabHUB::showCloudFailurePopup(const CloudCall& call) {
  uiServerMessage->showWithCallback(failureTitle, failureMessage, "Retry", call.retryAction, call.cancelAction,
                                    "qvn_logo");
}

// Takes its arguments by value because it outlives the callback that started it. For example, a
// getConfig reply without the action that sets hasGameConfig ends here with the flag still false,
// and the player gets a Retry that sends getConfig again.
engine::Routine PlayFabHUB::confirmStartUpReply(engine::RoutineHandle dispatcher, std::function<void()> retryAction,
                                                bool PlayFabHUB::*awaited) {
  try {
    co_await dispatcher;
  } catch (const engine::RoutineAborted&) {
    // A failed action is logged where it happened; what counts is whether the flag got set.
  }
  if (this->*awaited) co_return;
  engine::Log::error("start-up: a reply came without the game action the start-up waits for");
  uiServerMessage->showWithCallback(failureTitle, failureMessage, "Retry", std::move(retryAction), {}, "qvn_logo");
}

std::optional<std::int32_t> PlayFabHUB::cloudScriptRevision() const {
  // -1, the field's initial value, becomes an empty optional, so the request names no revision.
  return cloudScriptSpecificRevision != -1 ? std::optional(cloudScriptSpecificRevision) : std::nullopt;
}

bool PlayFabHUB::isRetryableErrorCode(services::BackendErrorCode code) const {
  // With an empty list no error is retried automatically.
  return std::find(retryableErrorCodes.begin(), retryableErrorCodes.end(), code) != retryableErrorCodes.end();
}

engine::Routine PlayFabHUB::retryCloudScriptCoroutine(std::string functionName, std::function<void()> retryAction,
                                                      std::function<void()> cancelAction,
                                                      engine::Json additionalParams, std::int32_t retryCount,
                                                      std::function<void()> failureAction) {
  co_await engine::seconds(cloudRetryDelaySeconds);
  // Goes through the public entry again, which builds a new call and a new envelope.
  executeCloudScript(functionName, std::move(additionalParams), retryCount, std::move(retryAction),
                     std::move(cancelAction), std::move(failureAction));
}

// The outcome of a silent call: the lock comes down and no message appears.
void PlayFabHUB::OnError(const services::BackendError& /*error*/) { hideFullScreenLock(); }

void PlayFabHUB::hideFullScreenLock() {
  FullScreenLock::instance.ifAlive(&FullScreenLock::hide);
}

void PlayFabHUB::GetServerConfig() {
  engine::Json parameters = engine::Json::object();
  parameters["ppVersion"] = PlayerSettings::instance->getPolicyVersion();
  parameters["loadingTooltip"] = loadingTooltip;
  parameters["gp"] = isGooglePlay;
  // One automatic retry, then the popup. Its Retry runs this method from the top and so reads the
  // policy version and tooltip again.
  executeCloudScript("getConfig", std::move(parameters), 1, later(&PlayFabHUB::GetServerConfig));
}

void PlayFabHUB::RefreshGameStatus() {
  engine::Json parameters = engine::Json::object();
  // The stored pairs travel with the request; action_resume_game uses the same store when the
  // reply names the same game.
  parameters["gameProgress"] = getGamePairsJSON();
  parameters["loadingTooltip"] = loadingTooltip;
  // Not silent: the start-up waits for its reply, so a failure offers Retry.
  executeCloudScript("refreshGameStatus", std::move(parameters), 1, later(&PlayFabHUB::RefreshGameStatus));
}
