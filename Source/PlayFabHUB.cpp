/*
 * Signs the player in by device identifier and carries the session on from there: a successful
 * login records the player and the time, asks for an attestation token, and the token's arrival
 * starts the user verification. Alongside this it adds up play time across sessions and reports
 * retention milestones measured from the first launch. Answers from services come back through
 * callbacks that hold a reference to the hub and check it before use, since the hub may be gone by
 * then. Retries and routines are started by name, so those names have to be registered in the
 * constructor.
 */
#include "Source/PlayFabHUB.h"

#include <exception>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Device/NetworkReachability.h"
#include "Services/Attestation.h"
#include "Services/AttestationVerifier.h"
#include "Services/BackendClient.h"
#include "Services/FraudDetection.h"
#include "Source/FBController.h"
#include "Source/FirebaseController.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UIServerMessage.h"

namespace {

const std::string appFocusTimeKey = "appFocusTime";
const std::string firstLaunchKey = "firstLaunch";
constexpr float focusSaveIntervalSeconds = 30;
constexpr float retained30mSeconds = 1800;
constexpr float retained60mSeconds = 3600;
constexpr double focusEventsWindowMinutes = 90;

// Keeps fractions, so 90 seconds gives 1.5, and turns negative when `to` lies before `from`.
double minutesBetween(PlayFabHUB::DateTime from, PlayFabHUB::DateTime to) {
  return std::chrono::duration<double, std::ratio<60>>(to - from).count();
}

}  // namespace

PlayFabHUB::PlayFabHUB()
    : retryableErrorCodes{services::BackendErrorCode::APIClientRequestRateLimitExceeded,
                          services::BackendErrorCode::APIConcurrentRequestLimitExceeded,
                          services::BackendErrorCode::ConcurrentEditError,
                          services::BackendErrorCode::DataUpdateRateExceeded,
                          services::BackendErrorCode::DownstreamServiceUnavailable,
                          services::BackendErrorCode::OverLimit,
                          services::BackendErrorCode::ServiceUnavailable} {
  // These strings are the link to callers that start work by name: the login retry invokes
  // "BeginPlayFabLogin" and the token's arrival starts "VerifyUser". Renaming one here means
  // changing it there too.
  defineMethod("BeginPlayFabLogin", &PlayFabHUB::BeginPlayFabLogin);
  defineRoutine("VerifyUser", &PlayFabHUB::VerifyUser);
  defineRoutine("enumerateGameActions", &PlayFabHUB::enumerateGameActions);
  defineRoutine("action_get_config", &PlayFabHUB::action_get_config);
  defineRoutine("action_shuffle_board", &PlayFabHUB::action_shuffle_board);
  defineRoutine("action_collect_bitcoin", &PlayFabHUB::action_collect_bitcoin);
  defineRoutine("action_update_goal", &PlayFabHUB::action_update_goal);
  defineRoutine("action_spawn_fireworks", &PlayFabHUB::action_spawn_fireworks);
  defineRoutine("action_show_prizewheel", &PlayFabHUB::action_show_prizewheel);
  defineRoutine("action_spin_prizewheel", &PlayFabHUB::action_spin_prizewheel);
  defineRoutine("action_resume_game", &PlayFabHUB::action_resume_game);
  defineRoutine("action_new_game", &PlayFabHUB::action_new_game);
  defineRoutine("action_policy_version", &PlayFabHUB::action_policy_version);
  defineRoutine("action_force_update", &PlayFabHUB::action_force_update);
  defineRoutine("action_server_message", &PlayFabHUB::action_server_message);
  defineRoutine("action_refresh_cashout_details", &PlayFabHUB::action_refresh_cashout_details);
  defineRoutine("action_", &PlayFabHUB::action_);
}

void PlayFabHUB::awake() {
  instance = this;
  isGooglePlay = true;
}

void PlayFabHUB::start() {
  appFocusTime = engine::platform<engine::KeyValueStore>().getFloat(appFocusTimeKey, 0);
  // Milestones already passed in earlier sessions are marked as done, so they are not reported
  // again: a stored 2000 seconds sets the 30-minute flag and leaves the 60-minute one open.
  appFocus30m = appFocusTime > retained30mSeconds;
  appFocus60m = appFocusTime > retained60mSeconds;

  if (testVersionInfo) {
    // A title other than the production one counts as a development build, and only that shows the
    // version label.
    const bool development = theSettings.titleId != theSettings.productionTitleId;
    testVersionInfo->gameObject().setActive(development);
    if (development) testVersionInfo->text = "DEV v" + engine::platform<engine::Application>().version();
  }

  try {
    engine::platform<services::Attestation>().installProvider();
  } catch (const std::exception& failure) {
    // A failed installation is logged and start-up goes on, so the player can still log in.
    engine::Log::error(std::string("attestation provider could not be installed: ") + failure.what());
  }
}

void PlayFabHUB::update() {
  const float frameTime = engine::Time::deltaTime();
  appFocusTime += frameTime;
  appFocusLastSaveDelta += frameTime;
  // Saving in steps spares the store a write per frame; if the game is stopped abruptly, about the
  // last 30 seconds of play time are lost.
  if (appFocusLastSaveDelta > focusSaveIntervalSeconds) saveFocusTime();
}

void PlayFabHUB::saveFocusTime() {
  appFocusLastSaveDelta = 0;
  auto& store = engine::platform<engine::KeyValueStore>();
  store.setFloat(appFocusTimeKey, appFocusTime);
  store.save();

  const DateTime firstLaunch = PlayerSettings::instance->getDateTime(firstLaunchKey);
  // The time is stored before this check, so it keeps growing after the window has closed.
  // Reaching 1801 seconds of play 80 minutes after the first launch reports RETAINED_M30; reaching
  // it after 95 minutes reports nothing.
  if (minutesBetween(firstLaunch, std::chrono::system_clock::now()) >= focusEventsWindowMinutes) return;
  if (!appFocus30m && appFocusTime > retained30mSeconds) {
    FirebaseController::instance->logEvent("RETAINED_M30");
    appFocus30m = true;
  }
  if (!appFocus60m && appFocusTime > retained60mSeconds) {
    FirebaseController::instance->logEvent("RETAINED_M60");
    appFocus60m = true;
  }
}

// Not a plain query: a negative answer also brings up the internet screen. While that screen is
// showing the answer stays false, even if the network is reachable again.
bool PlayFabHUB::hasInternet(std::function<void()> requestRefused) {
  UIInternetScreen& screen = *UIInternetScreen::instance;
  if (!screen.isShowing() && engine::platform<engine::NetworkReachability>().isReachable()) return true;
  screen.show();
  // An empty function leaves a request stored earlier in place; a filled one replaces it.
  if (requestRefused) screen.requestWhenBack = std::move(requestRefused);
  return false;
}

// True means that the login was begun, not that it succeeded; the outcome arrives in
// OnLoginSuccess or OnLoginFailure.
bool PlayFabHUB::BootstrapStartup() {
  const bool online = hasInternet();
  if (online) BeginPlayFabLogin();
  return online;
}

void PlayFabHUB::BeginPlayFabLogin() {
  const auto& device = engine::platform<engine::DeviceInfo>();
  services::LoginWithAndroidDeviceIDRequest request;
  request.androidDeviceId = device.uniqueIdentifier();
  request.androidDevice = device.model();
  request.os = device.operatingSystem();
  request.createAccount = true;
  // The answer may arrive after the hub is destroyed, so the callbacks capture a checked reference
  // instead of `this`.
  const engine::Ref<PlayFabHUB> self(this);
  engine::platform<services::BackendClient>().loginWithAndroidDeviceID(
      request,
      [self](const services::LoginResult& result) {
        if (self) self->OnLoginSuccess(result);
      },
      [self](const services::BackendError& error) {
        if (self) self->OnLoginFailure(error);
      });
}

void PlayFabHUB::OnLoginSuccess(const services::LoginResult& result) {
  // Set before the token is requested, because VerifyUser sends this id along with the token.
  playerPlayFabId = result.playFabId;
  engine::platform<services::FraudDetection>().trackPlayer(playerPlayFabId);
  loginResult = result;
  clientLoginTime = std::chrono::system_clock::now();
  loggedIn = true;
  // A device without a stored first launch, such as one where the account existed before the
  // game's data did, starts counting from this login. It has to be written before
  // sendRetentionEvents reads it below.
  if (result.newlyCreated || !engine::platform<engine::KeyValueStore>().hasKey(firstLaunchKey)) {
    PlayerSettings::instance->setDateTime(firstLaunchKey, clientLoginTime);
  }

  // The continuation runs on a worker thread: it only logs and asks for the token, and never
  // touches the hub, which the main thread may destroy meanwhile.
  auto& attestation = engine::platform<services::Attestation>();
  const engine::Ref<PlayFabHUB> self(this);
  // The service is captured by reference and must outlive the check. Without available
  // dependencies the chain ends here: this login requests no token and starts no verification,
  // though the player stays logged in.
  attestation.checkDependencies([&attestation, self](services::Attestation::DependencyStatus status) {
    if (status != services::Attestation::DependencyStatus::Available) {
      engine::Log::error("Fernwhit-Firebase: Could not resolve all Firebase dependencies: " +
                         std::string(services::Attestation::statusName(status)));
      return;
    }
    // Kept as it stands: the start-up log is read line by line, and this line marks the
    // attestation dependencies as resolved.
    engine::Log::info("Device check0");
    requestAppCheckToken(attestation, self);
  });
  sendRetentionEvents();
}

void PlayFabHUB::OnLoginFailure(const services::BackendError& error) {
  // The first retryable error is repeated without telling the player; otherwise the message
  // appears and its button starts the login again.
  if (actionFailedPleaseRetry(error, "BeginPlayFabLogin")) return;
  uiServerMessage->showWithCallback("Check Connection", "Couldn't connect to Mahjong server, please try again",
                                    "Retry", later(&PlayFabHUB::BeginPlayFabLogin), {}, "qvn_logo");
}

bool PlayFabHUB::actionFailedPleaseRetry(const services::BackendError& error, const std::string& functionToRetry) {
  // Allows one automatic retry: the first retryable error raises the count from 0 to 1 and calls
  // the function again after a second; the next one finds 1, resets it to 0 and returns false,
  // leaving the caller to report it.
  if (isRetryableErrorCode(error.errorCode) && blockingServerCallRetryCount <= 0) {
    blockingServerCallRetryCount += 1;
    invoke(functionToRetry, 1);
    return true;
  }
  blockingServerCallRetryCount = 0;
  return false;
}

bool PlayFabHUB::playerNeedsReLogin(std::int32_t sessionTimeoutMinutes) const {
  return playerNeedsReLogin(sessionTimeoutMinutes, std::chrono::system_clock::now());
}

bool PlayFabHUB::playerNeedsReLogin(std::int32_t sessionTimeoutMinutes, DateTime now) const {
  if (!loginResult) return true;
  // The limit itself still counts as valid: with a timeout of 30, a login exactly 30 minutes old
  // is kept and one of 30.5 minutes is not.
  return minutesBetween(clientLoginTime, now) > sessionTimeoutMinutes;
}

void PlayFabHUB::sendRetentionEvents() { sendRetentionEvents(std::chrono::system_clock::now()); }

void PlayFabHUB::sendRetentionEvents(DateTime now) {
  const double hours = minutesBetween(PlayerSettings::instance->getDateTime(firstLaunchKey), now) / 60;
  for (int day = 1; day <= 7; ++day) {
    // Day n covers the hours from 24n up to but not including 24n + 24, so at most one day
    // matches: 50 hours reports RETAINED_D2. Less than 24 hours, or 192 and more, reports nothing.
    if (hours < 24.0 * day || hours >= 24.0 * day + 24) continue;
    const std::string name = "RETAINED_D" + std::to_string(day);
    FBController::instance->trackEvent(name, 0);
    FirebaseController::instance->logEvent(name);
  }
}

void PlayFabHUB::GetAppCheckToken() { requestAppCheckToken(engine::platform<services::Attestation>(), this); }

// Takes the hub as a checked reference instead of using `this`, so the worker thread in
// OnLoginSuccess can call it even if the hub has gone.
void PlayFabHUB::requestAppCheckToken(services::Attestation& attestation, engine::Ref<PlayFabHUB> hub) {
  attestation.getToken(true, [hub](std::optional<std::string> token) {
    if (hub) hub->onAppCheckToken(std::move(token));
  });
}

void PlayFabHUB::onAppCheckToken(std::optional<std::string> token) {
  // A missing token is replaced by the text "error", so verification still runs and the verifier
  // receives that text. The token is stored first because VerifyUser reads it.
  appCheckToken = token ? std::move(token) : std::optional<std::string>("error");
  startRoutine("VerifyUser");
}

engine::Routine PlayFabHUB::VerifyUser() {
  // The flag is shared with the callback, so it stays valid if the routine is dropped before the
  // answer comes. The callback brings no result: the routine only learns that an answer arrived.
  auto done = std::make_shared<bool>(false);
  engine::platform<services::AttestationVerifier>().verify(appCheckToken.value_or("error"), playerPlayFabId,
                                                   [done] { *done = true; });
  // Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
  const engine::WaitUntil answered = engine::waitUntil([done] { return *done; });
  co_await answered;
}

// The same light tap as playLightHaptic: the game has no medium one.
void PlayFabHUB::playMediumHaptic() { playLightHaptic(); }

void PlayFabHUB::setLoadingTooltip(std::string tip) { loadingTooltip = std::move(tip); }

// The same identifier that BeginPlayFabLogin signs in with.
std::string PlayFabHUB::GuestId() const { return engine::platform<engine::DeviceInfo>().uniqueIdentifier(); }

std::optional<std::string> PlayFabHUB::GetLocalIPv4() const { return std::nullopt; }

// Wraps a hub method for others to keep, such as the Retry button of the login message; called
// after the hub is destroyed, it does nothing.
std::function<void()> PlayFabHUB::later(void (PlayFabHUB::*operation)()) {
  const engine::Ref<PlayFabHUB> self(this);
  return [self, operation] {
    if (PlayFabHUB* live = self.get()) (live->*operation)();
  };
}
