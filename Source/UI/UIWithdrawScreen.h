#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

class ProgressBar;

// The cash-out screen: the satoshi balance and the used part of the daily limit, the player's
// payout gamertag, the cash-out request and its outcome. Locked behind the "wallet" goal until
// the server reports it complete. The server decides every cash-out; the screen only asks.
class UIWithdrawScreen : public engine::Component {
 public:
  static inline engine::Ref<UIWithdrawScreen> instance;

  engine::Ref<engine::GameObject> withdrawalButton;
  engine::Ref<engine::InputField> gamerTagInputField;
  engine::Ref<engine::Text> satsValue;
  engine::Ref<engine::Text> withdrawHelpText;
  engine::Ref<ProgressBar> withdrawProgress;
  engine::Ref<engine::GameObject> spinner;
  engine::Ref<engine::Text> errorText;
  std::vector<engine::Ref<engine::GameObject>> hideOnShow;
  engine::Ref<engine::GameObject> VKOTutorial;
  engine::Ref<engine::GameObject> withdrawPanel;
  engine::Ref<engine::GameObject> withdrawSection;
  engine::Ref<engine::GameObject> rewardsTutorial;
  engine::Ref<engine::GameObject> waitSpinner;
  bool showRateUsScreen = false;
  engine::Ref<engine::Text> walletGateText;
  engine::Ref<ProgressBar> unlockWalletProgressBar;

  // Lower case with one dot; gamertags typed with it are cleaned of it.
  std::string payoutServiceDomain;
  std::string payoutAppDownloadURL;

  UIWithdrawScreen();

  void awake() override;

  void BootstrapStartup();
  void onShow();
  void onHide();
  void onContinueOrPlayGameFromWithdrawScreen();
  void OnWithdraw();
  void OnWithdrawComplete(std::int32_t redeemedSats);
  void OnWithdrawFailed(const std::string& failureMessage);
  // The reply was lost or unreadable, and the server may have paid: its cash-out details tell
  // the balance and the limit, and the button comes back with them.
  void OnWithdrawOutcomeUnknown();
  void refreshFromJSONObject(const engine::Json& currentGameAction);
  void gamerTagUpdated(const std::string& text);
  void setVKOGamerTag(const std::string& tag);
  void showWithdrawPanel();
  void downloadVKO();
  void resetWithdrawButton();
  void refreshWithdrawalProgressBar();

  // The gamertag as the clean-up leaves it, with D the payout service's domain.
  static std::string cleanGamerTag(const std::string& text, const std::string& domain);
  // The message that stops a cash-out press; empty when the request may go.
  static std::string withdrawError(const std::string& gamerTag, std::uint64_t satoshis);

 private:
  std::string storedGamerTag() const;
  void showOutcome(const std::string& text);
  // A pending button reset must not show the button while a request is out or after a success.
  void cancelButtonReset();

  void onCashOutDetailsLost();

  engine::Subscription endEditSubscription;
  bool withdrawInFlight = false;
  // From a cash-out of unknown outcome until the server's details arrive.
  bool checkingCashOut = false;
};
