#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Services/BackendError.h"
#include "Services/BackendResults.h"
#include "Services/BuildSettings.h"
#include "Source/JsonGetters.h"

class BurgerMenu;
class CurrencyCounter;
class SettingsScreen;
class UIPrizeWheelIcon;
class UIServerMessage;
class UIScreenGreedyPig;
class UIScreenRelevantAds;
class UISocialSharing;

namespace services {
class Attestation;
}

// The hub between the game and its backend: the player's server-owned state, the login, every
// cloud-function call with its envelope and retry policy, and the dispatcher that plays out the
// game actions of each reply.
class PlayFabHUB : public engine::Component, public JsonGetters {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  static inline engine::Ref<PlayFabHUB> instance;

  const std::string platformString = "android";

  std::uint64_t satoshis = 0;
  std::uint64_t satoshisWL = 0;
  std::uint64_t gems = 0;
  std::uint64_t maxSatoshiWithdrawalLimit = 0;
  std::uint64_t gamesWon = 0;
  std::uint64_t shuffleCost = 0;
  engine::Ref<CurrencyCounter> satoshiCurrencyCounter;
  engine::Ref<CurrencyCounter> gemsCurrencyCounter;

  std::optional<services::LoginResult> loginResult;
  bool loggedIn = false;
  bool hasGameStatus = false;
  // Set when the start-up hands over to play: nothing may be offered over the loading screen.
  bool handedOverToPlay = false;
  bool hasGameConfig = false;
  std::int32_t cloudScriptSpecificRevision = -1;
  DateTime clientLoginTime;
  bool validatingGameProgress = false;
  std::int32_t validatedSatoshiReward = 0;
  engine::Ref<engine::Text> testVersionInfo;
  std::uint64_t serverGameID = 0;
  bool gameEnded = false;
  services::BuildSettings theSettings;
  std::string playerPlayFabId;
  std::optional<std::string> appCheckToken;
  engine::Ref<UIServerMessage> uiServerMessage;
  engine::Ref<engine::GameObject> policyUI;
  engine::Ref<engine::GameObject> forceUpdateUI;
  engine::Ref<BurgerMenu> burgerMenu;
  engine::Ref<SettingsScreen> settingsScreen;
  engine::Ref<UISocialSharing> uiSocialSharing;
  engine::Ref<UIScreenGreedyPig> uiScreenGreedyPig;
  engine::Ref<UIScreenRelevantAds> uiScreenRelevantAds;
  engine::Ref<UIPrizeWheelIcon> prizeWheelIcon;
  bool showGameInfo = false;
  std::string loadingTooltip;
  bool isGooglePlay = false;
  float appFocusTime = 0;
  float appFocusLastSaveDelta = 0;
  bool appFocus30m = false;
  bool appFocus60m = false;
  // From empty (first) to full (last); every image shows the same one.
  std::vector<std::shared_ptr<const engine::Sprite>> piggyBankSprites;
  std::vector<engine::Ref<engine::Image>> piggyBankImages;
  std::vector<services::BackendErrorCode> retryableErrorCodes;
  std::int32_t blockingServerCallRetryCount = 0;
  DateTime wlRechargeTime;

  PlayFabHUB();

  void awake() override;
  void start() override;
  void update() override;

  // Session and login.
  // Offline, a request given here goes out when the no-internet screen's Retry finds the
  // network back.
  bool hasInternet(std::function<void()> requestRefused = {});
  bool BootstrapStartup();
  void BeginPlayFabLogin();
  void OnLoginSuccess(const services::LoginResult& result);
  void OnLoginFailure(const services::BackendError& error);
  bool actionFailedPleaseRetry(const services::BackendError& error, const std::string& functionToRetry);
  bool playerNeedsReLogin(std::int32_t sessionTimeoutMinutes) const;
  bool playerNeedsReLogin(std::int32_t sessionTimeoutMinutes, DateTime now) const;
  void sendRetentionEvents();
  void sendRetentionEvents(DateTime now);
  void GetAppCheckToken();
  engine::Routine VerifyUser();
  void playMediumHaptic();
  void setLoadingTooltip(std::string tip);
  std::string GuestId() const;
  std::optional<std::string> GetLocalIPv4() const;

  // Cloud functions. A retryCount of 1 or more allows that many automatic retries of transient
  // errors; -1 makes the call silent; anything else shows the popup at the first failure.
  // failureAction runs, after the lock is lowered, when the call fails without the popup.
  void executeCloudScript(const std::string& functionName, engine::Json additionalParams = nullptr,
                          std::int32_t retryCount = -1, std::function<void()> retryAction = {},
                          std::function<void()> cancelAction = {}, std::function<void()> failureAction = {});
  bool isRetryableErrorCode(services::BackendErrorCode code) const;
  engine::Routine retryCloudScriptCoroutine(std::string functionName, std::function<void()> retryAction,
                                            std::function<void()> cancelAction, engine::Json additionalParams,
                                            std::int32_t retryCount, std::function<void()> failureAction = {});
  void OnError(const services::BackendError& error);
  void GetServerConfig();
  void RefreshGameStatus();

  // Replies and game actions.
  // Each returns the dispatcher of the reply's game actions; empty when there are none.
  engine::RoutineHandle OnGameActionSuccess(const engine::Json& result);
  void refreshCurrenciesFromJSON(const engine::Json& obj);
  void updatePiggyBankIcons();
  void refreshBurgerMenuFromJSON(const engine::Json& obj);
  void refreshSatoshis(std::uint64_t satoshiBalance, bool instantly);
  void refreshIconStatusFromJSON(const engine::Json& obj);
  engine::RoutineHandle processGameActions(const engine::Json& obj);
  engine::Routine enumerateGameActions(engine::Json gameActions);
  void updateUIForGameState();
  // Called each time an ad unit has loaded an ad: the prize-wheel icon shows whether one is ready.
  void refreshIconClientStatus();
  // Plans the notification of the withdrawal limit's recharge; `appSuspending` is not read.
  void scheduleNotifications(bool appSuspending, DateTime now = std::chrono::system_clock::now());
  engine::Routine action_get_config(engine::Json currentGameAction);
  engine::Routine action_resume_game(engine::Json currentGameAction);
  engine::Routine action_new_game(engine::Json currentGameAction);
  // An action object without a name, or with an empty one.
  engine::Routine action_(engine::Json currentGameAction);

  // Game actions that end a board: shuffles, the verdict on a won board, goals, fireworks.
  engine::Routine action_shuffle_board(engine::Json currentGameAction);
  engine::Routine action_collect_bitcoin(engine::Json currentGameAction);
  engine::Routine action_update_goal(engine::Json currentGameAction);
  engine::Routine action_spawn_fireworks(engine::Json currentGameAction);

  // Game actions that put the server's screens in front of the player.
  engine::Routine action_policy_version(engine::Json currentGameAction);
  // Never ends: the player can only leave for the update.
  engine::Routine action_force_update(engine::Json currentGameAction);
  engine::Routine action_server_message(engine::Json currentGameAction);
  engine::Routine action_refresh_cashout_details(engine::Json currentGameAction);
  void agreeToPolicy();
  void getUpdatedAppFromStore();
  // Game actions of the prize wheel: its prizes, and the result of a spin.
  engine::Routine action_show_prizewheel(engine::Json currentGameAction);
  engine::Routine action_spin_prizewheel(engine::Json currentGameAction);

  // The player's requests to the server.
  void beginNewGame();
  void testMode();
  void validateGameWin();
  void validateGameLoss();
  bool canPressFreeShuffleButton();
  void onPressShuffleButton();
  void onShuffleButtonFailed();
  void cancelServerRetry();
  void refreshIconStatus();
  void sendAnalyticsEvent(const std::string& analyticsEventNameInCapitals, engine::Json eventData);
  void onVKOGamerTagChanged();
  void withdrawToVelkoro();
  // The cash-out's result object; JSON null when the reply carried none.
  void OnWithdrawToVelkoro(const engine::Json& result);
  void OnWithdrawToVelkoroError(const services::BackendError& error);
  // The prize-wheel check value "ms" for the wheel seed the server gave.
  std::int32_t calculateMilliseconds(std::int32_t previousMilliseconds) const;
  void onPressSatoshiRewardButton();
  void playLightHaptic();

  // The stored pair progress, two server tile indices per matched pair.
  std::vector<std::int32_t> getGamePairsList() const;
  engine::Json getGamePairsJSON() const;

  // A 32-bit float as JSON that is written in its shortest round-trip form.
  static engine::Json jsonFloat(float value);

 private:
  struct CloudCall;
  // What the envelope reports of the ads and the ad SDK.
  struct AdEnvelopeState {
    bool physicalDevice;
    float adsTotalValue;
    float bannerTotalValue;
    bool interstitialCached;
    bool rewardedCached;
    float bestInterstitialValue;
    float bestRewardedValue;
  };
  static AdEnvelopeState adEnvelopeState();

  // A hub operation to run later; it does nothing once the hub is gone.
  std::function<void()> later(void (PlayFabHUB::*operation)());
  std::optional<std::int32_t> cloudScriptRevision() const;
  // "cached" and "relevantAds", which every board request carries.
  static void addAdParameters(engine::Json& parameters);

  engine::Json requestEnvelope() const;
  void sendCloudCall(const std::shared_ptr<CloudCall>& call);
  void onCloudCallResult(const CloudCall& call, const services::ExecuteResult& result);
  void onCloudCallError(CloudCall& call, const services::BackendError& error);
  void showCloudFailurePopup(const CloudCall& call);
  // A start-up request whose reply has played out without setting the flag the start-up waits
  // for would leave the loading screen up for good: offer Retry instead.
  engine::Routine confirmStartUpReply(engine::RoutineHandle dispatcher, std::function<void()> retryAction,
                                      bool PlayFabHUB::*awaited);
  // Safe on any thread; the token arrives on the main thread, where a destroyed hub drops it.
  static void requestAppCheckToken(services::Attestation& attestation, engine::Ref<PlayFabHUB> hub);
  void onAppCheckToken(std::optional<std::string> token);
  // The steps of "new_game" that wait for the player: the one-time ad-consent question, and the
  // piggy-bank offer with its rewarded ad.
  engine::Routine askAdConsent();
  engine::Routine offerGreedyPig();
  // The offer of a resumed board that was never answered, once play has begun and an ad is ready.
  engine::Routine offerGreedyPigAgain(std::uint64_t gameID);
  void resumeGreedyPigOffer(bool boardEnded);
  void saveFocusTime();
  static void hideFullScreenLock();
};
