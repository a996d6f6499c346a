/*
 * Runs the cash-out from opening the screen to showing the outcome. onShow hides the panels and
 * asks the server for details; refreshFromJSONObject then shows either the wallet goal's progress
 * or the cash-out part, reading balances from PlayFabHUB. OnWithdraw checks the stored gamertag
 * and balance, sends the request and leaves the spinner up until one of the three outcome methods
 * is called. withdrawInFlight and checkingCashOut record what is still awaited, and a delayed call
 * to resetWithdrawButton brings the button back after an error.
 */
#include "Source/UI/UIWithdrawScreen.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Engine/UI/Utf8.h"
#include "Shared/GamerTagCharacters.h"
#include "Source/AudioController.h"
#include "Source/FBController.h"
#include "Source/FireworksDisplay.h"
#include "Source/Goal.h"
#include "Source/GoalController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/ReviewController.h"
#include "Source/UI/BurgerButton.h"
#include "Source/UI/LinkOpener.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/UISocialSharing.h"

namespace {

const std::string resetButtonMethod = "resetWithdrawButton";
const std::string detailsFunction = "refreshCashOutDetails";
const std::string networkErrorMessage = "Network error please try again shortly";
constexpr std::int32_t silent = -1;
const std::string walletGoalName = "wallet";
constexpr double errorShownSeconds = 3;
constexpr double failureShownSeconds = 5;
constexpr int successFireworks = 15;
constexpr std::size_t shortestGamerTag = 3;
constexpr std::size_t longestGamerTag = 30;

void playButtonSound() {
  AudioController::instance.ifAlive([&](AudioController& audio) { audio.play("uiButton"); });
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

std::string trimmedLowerCase(std::string_view text) {
  std::string lower(rules::trimWhiteSpace(text));
  // The characters pass through unsigned char because std::tolower is undefined for negative
  // values, which bytes above 127 can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

void eraseFirst(std::string& text, const std::string& pattern) {
  if (const auto found = text.find(pattern); found != std::string::npos) text.erase(found, pattern.size());
}

}  // namespace

UIWithdrawScreen::UIWithdrawScreen() { defineMethod(resetButtonMethod, &UIWithdrawScreen::resetWithdrawButton); }

void UIWithdrawScreen::awake() {
  instance = this;
  if (gamerTagInputField) {
    endEditSubscription =
        gamerTagInputField->onEndEdit.subscribe([this](const std::string& text) { gamerTagUpdated(text); });
  }
}

void UIWithdrawScreen::BootstrapStartup() { instance = this; }

// The pending reset from an earlier visit is cancelled before the screen is rebuilt.
// resetWithdrawButton clears the old message but also shows the button, so the button and spinner
// are set again below from withdrawInFlight.
void UIWithdrawScreen::onShow() {
  showRateUsScreen = false;
  playButtonSound();
  cancelButtonReset();
  resetWithdrawButton();
  const std::string tag = storedGamerTag();
  gamerTagInputField->setTextWithoutNotify(tag);
  gameObject().setActive(true);
  // A request sent before the screen was closed may still be out: a press now would pay twice.
  setShown(withdrawalButton, !withdrawInFlight);
  setShown(spinner, withdrawInFlight);
  setShown(VKOTutorial, false);
  setShown(withdrawPanel, false);
  setShown(rewardsTutorial, false);
  setShown(waitSpinner, true);
  setShown(withdrawSection, !tag.empty());
  for (const auto& object : hideOnShow) setShown(object, false);
  PlayFabHUB::instance->executeCloudScript(detailsFunction, nullptr, silent);
}

// The review prompt goes first, and the sharing prompt is tried only when no review prompt came
// up. Neither appears unless a cash-out has succeeded since the last onShow.
void UIWithdrawScreen::onHide() {
  gameObject().setActive(false);
  for (const auto& object : hideOnShow) setShown(object, true);
  if (!showRateUsScreen) return;
  if (ReviewController::instance.aliveAnd(&ReviewController::show)) return;
  // Registered at the start-up's hand-over.
  UISocialSharing::instance.ifAlive(&UISocialSharing::show);
}

void UIWithdrawScreen::onContinueOrPlayGameFromWithdrawScreen() {
  onHide();
  BurgerButton::instance->startNewGame();
}

void UIWithdrawScreen::OnWithdraw() {
  playButtonSound();
  setShown(withdrawalButton, false);
  setShown(spinner, true);
  const std::string error = withdrawError(storedGamerTag(), PlayFabHUB::instance->satoshis);
  // An earlier failure may have left a reset pending, which would bring the button back while this
  // request is out. The flag is set before the call, so that an outcome reported from within the
  // call would still find it set and clear it.
  if (error.empty()) {
    cancelButtonReset();
    withdrawInFlight = true;
    PlayFabHUB::instance->withdrawToVelkoro();
    return;
  }
  setShown(spinner, false);
  showOutcome(error);
  invoke(resetButtonMethod, errorShownSeconds);
}

// No reset is scheduled here, unlike after a failure: the button stays hidden after a success,
// normally until the screen is opened again.
void UIWithdrawScreen::OnWithdrawComplete(std::int32_t redeemedSats) {
  withdrawInFlight = false;
  setShown(spinner, false);
  showOutcome("Congratulations!\nYou redeemed " + std::to_string(redeemedSats) + " sats!");
  refreshWithdrawalProgressBar();
  FireworksDisplay::instance.ifAlive([&](FireworksDisplay& fireworks) { fireworks.spawnFireworks(successFireworks); });
  FBController::instance.ifAlive([&](FBController& facebook) {
    facebook.trackEvent("VKO_WITHDRAW", static_cast<float>(redeemedSats));
  });
  showRateUsScreen = true;
}

void UIWithdrawScreen::OnWithdrawFailed(const std::string& failureMessage) {
  withdrawInFlight = false;
  setShown(spinner, false);
  showOutcome(failureMessage);
  invoke(resetButtonMethod, failureShownSeconds);
}

// Asks for the details instead of reporting a failure, since offering the button at once could
// lead to a second payment. The wait ends in refreshFromJSONObject when details arrive, or in
// onCashOutDetailsLost when the request fails. The callback holds a Ref and tests it because the
// screen may be gone by then.
void UIWithdrawScreen::OnWithdrawOutcomeUnknown() {
  withdrawInFlight = false;
  checkingCashOut = true;
  setShown(withdrawalButton, false);
  setShown(spinner, true);
  const engine::Ref<UIWithdrawScreen> self(this);
  PlayFabHUB::instance->executeCloudScript(detailsFunction, nullptr, silent, {}, {}, [self] {
    if (self) self->onCashOutDetailsLost();
  });
}

void UIWithdrawScreen::onCashOutDetailsLost() {
  // Details that arrived in the meantime have already cleared the flag and restored the button, so
  // a late failure must not cover them with an error.
  if (!checkingCashOut) return;
  checkingCashOut = false;
  OnWithdrawFailed(networkErrorMessage);
}

void UIWithdrawScreen::refreshFromJSONObject(const engine::Json& /*currentGameAction*/) {
  setShown(waitSpinner, false);
  if (checkingCashOut) {
    checkingCashOut = false;
    resetWithdrawButton();
  }
  refreshWithdrawalProgressBar();
  const engine::Ref<Goal> wallet =
      GoalController::instance ? GoalController::instance->getGoal(walletGoalName) : engine::Ref<Goal>();
  // A missing wallet goal counts as unlocked. With progress 3 and target 10 the bar is filled to
  // 0.3 and reads 3/10; a goal of 0 out of 0 takes the other branch, so it is never divided.
  if (wallet && wallet->goalProgress < wallet->goalTarget) {
    // Shown first: a bar that wakes for the first time starts empty.
    setShown(rewardsTutorial, true);
    const float fill = static_cast<float>(wallet->goalProgress) / static_cast<float>(wallet->goalTarget);
    unlockWalletProgressBar->reset();
    unlockWalletProgressBar->setProgress(std::clamp(fill, 0.0f, 1.0f),
                                         std::to_string(wallet->goalProgress) + "/" +
                                             std::to_string(wallet->goalTarget),
                                         true);
    walletGateText->text = "Win " + std::to_string(wallet->goalTarget) + " levels to cash-out!";
  } else {
    const bool noTag = storedGamerTag().empty();
    setShown(VKOTutorial, noTag);
    setShown(withdrawPanel, !noTag);
  }
  refreshWithdrawalProgressBar();
}

// The cleaned text is written back to the field so that the player sees what is stored. An empty
// result is stored too, which clears the gamertag and hides the cash-out section.
void UIWithdrawScreen::gamerTagUpdated(const std::string& text) {
  const std::string cleaned = cleanGamerTag(text, payoutServiceDomain);
  gamerTagInputField->setTextWithoutNotify(cleaned);
  setVKOGamerTag(cleaned);
  setShown(withdrawSection, !cleaned.empty());
}

void UIWithdrawScreen::setVKOGamerTag(const std::string& tag) {
  // The hub's call carries no tag, so the setting has to be stored before it.
  PlayerSettings::instance->setVKOGamerTag(tag);
  PlayFabHUB::instance->onVKOGamerTagChanged();
}

void UIWithdrawScreen::showWithdrawPanel() {
  setShown(VKOTutorial, false);
  setShown(withdrawPanel, true);
}

void UIWithdrawScreen::downloadVKO() {
  LinkOpener::open(payoutAppDownloadURL);
}

void UIWithdrawScreen::resetWithdrawButton() {
  setShown(spinner, false);
  if (errorText) errorText->gameObject().setActive(false);
  setShown(withdrawalButton, true);
}

void UIWithdrawScreen::refreshWithdrawalProgressBar() {
  const PlayFabHUB& hub = *PlayFabHUB::instance;
  const std::uint64_t limit = hub.maxSatoshiWithdrawalLimit;
  // satoshisWL is the part of the limit still left: a limit of 1000 with 400 left gives 600 used,
  // a fill of 0.6 and the text 600 / 1000. The clamp below draws a negative value as an empty bar.
  const std::int32_t used = JsonGetters::low32(limit - hub.satoshisWL);
  satsValue->text = std::to_string(hub.satoshis) + " sats";
  withdrawHelpText->text = "Cash out up to " + std::to_string(limit) + " sats a day";
  // A limit of 0 leaves nothing to divide by: an empty bar.
  const float fill = limit == 0 ? 0.0f : static_cast<float>(used) / static_cast<float>(limit);
  withdrawProgress->setProgress(std::clamp(fill, 0.0f, 1.0f),
                                std::to_string(used) + " / " + std::to_string(limit), false);
}

std::string UIWithdrawScreen::cleanGamerTag(const std::string& text, const std::string& domain) {
  std::string bareDomain = domain;
  std::erase(bareDomain, '.');
  std::string tag = trimmedLowerCase(text);
  // Each pattern is erased once, and the order matters. With the domain pay.example the bare form
  // is payexample, and httpspayexamplebob becomes bob; erasing the bare form first would leave
  // httpsbob.
  for (const std::string& pattern : {"https://" + bareDomain + ".", "@" + domain, "https" + bareDomain, bareDomain}) {
    eraseFirst(tag, pattern);
  }
  return tag;
}

std::string UIWithdrawScreen::withdrawError(const std::string& gamerTag, std::uint64_t satoshis) {
  // Length is counted in UTF-16 units, not bytes, so an accented letter stored in two bytes counts
  // as one. Lengths from 3 to 30 pass, both ends included.
  const std::size_t length = engine::Utf8::utf16Length(gamerTag);
  std::string error;
  if (length == 0) error = "Please enter your VELKORO gamertag\n(from your VELKORO wallet)";
  if (length > 0 && length < shortestGamerTag) error = "The VELKORO gamertag you entered is too short!";
  if (length > longestGamerTag) error = "The VELKORO gamertag you entered is too long!";
  // A later check overwrites an earlier message, so an empty balance is reported even when the
  // gamertag is wrong as well.
  if (satoshis == 0) error = "You have no bitcoin to redeem!";
  return error;
}

std::string UIWithdrawScreen::storedGamerTag() const { return PlayerSettings::instance->vkoGamerTag.value_or(""); }

// Serves success and failure alike: the congratulation also appears in errorText, and
// resetWithdrawButton hides it.
void UIWithdrawScreen::showOutcome(const std::string& text) {
  errorText->text = text;
  errorText->gameObject().setActive(true);
}

void UIWithdrawScreen::cancelButtonReset() { cancelInvoke(resetButtonMethod); }
