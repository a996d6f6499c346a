/*
 * Routines that act on a server action's JSON by opening or refreshing a screen, plus the two
 * button handlers those popups depend on. The policy and message routines suspend until their
 * popup is gone and then pause for a second, so whatever awaits them continues only after the
 * player has dealt with it. agreeToPolicy works through the popup's active flag alone: hiding it
 * is what lets the waiting policy routine go on and store the version.
 */
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/LinkOpener.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

constexpr double screenClosedPause = 1;
constexpr double forceUpdateWakeSeconds = 60;
// Without an accept button the player could never close the popup.
const std::string serverMessageAccept = "OK";

}  // namespace

engine::Routine PlayFabHUB::action_policy_version(engine::Json currentGameAction) {
  const std::int32_t version = low32(getJSONulong(currentGameAction, "version", 1));
  policyUI->setActive(true);
  co_await engine::nextFrame();
  // Polls the popup's state, so no callback is needed; a destroyed popup also ends the wait.
  co_await engine::waitWhile([this] { return policyUI && policyUI->activeSelf(); });
  PlayerSettings::instance->setPolicyVersion(version);
  co_await engine::seconds(screenClosedPause);
}

engine::Routine PlayFabHUB::action_force_update(engine::Json /*currentGameAction*/) {
  forceUpdateUI->setActive(true);
  // There is no exit from this loop: the routine never completes, and anything awaiting it stays
  // behind the popup.
  for (;;) co_await engine::seconds(forceUpdateWakeSeconds);
}

engine::Routine PlayFabHUB::action_server_message(engine::Json currentGameAction) {
  const std::string title = getJSONstring(currentGameAction, "title", "Server Message").value_or("Server Message");
  const std::string message = getJSONstring(currentGameAction, "message", "Hello!").value_or("Hello!");
  const std::string accept = getJSONstring(currentGameAction, "accept").value_or(serverMessageAccept);
  const std::optional<std::string> icon = getJSONstring(currentGameAction, "icon");
  uiServerMessage->show(title, message, accept, icon);
  co_await engine::nextFrame();
  co_await engine::waitWhile([this] { return uiServerMessage && uiServerMessage->isShowing(); });
  co_await engine::seconds(screenClosedPause);
}

engine::Routine PlayFabHUB::action_refresh_cashout_details(engine::Json currentGameAction) {
  UIWithdrawScreen::instance->refreshFromJSONObject(currentGameAction);
  co_await engine::nextFrame();
}

void PlayFabHUB::agreeToPolicy() { policyUI->setActive(false); }

void PlayFabHUB::getUpdatedAppFromStore() {
  LinkOpener::open(theSettings.appUpdateURL);
}
