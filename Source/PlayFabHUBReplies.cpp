/*
 * Applies a server reply to the game: balances and their counters first, then the burger menu and
 * the prize wheel icon, and last the list of actions the reply carries. The refresh steps read
 * their own keys from the same JSON, and a reply without a menu or icon list leaves that one
 * alone. The actions run in one routine, one after another, each started by a name built from the
 * reply. When there is nothing to run, the full-screen lock is released here.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Services/FraudDetection.h"
#include "Source/CurrencyCounter.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/BurgerMenu.h"
#include "Source/UI/UIPrizeWheelIcon.h"

namespace {

// The balance at which the piggy bank shows full.
constexpr float piggyBankFullSatoshis = 200;
const std::string prizeWheelIconTitle = "prizewheel";

}  // namespace

engine::RoutineHandle PlayFabHUB::OnGameActionSuccess(const engine::Json& result) {
  if (result.is_null()) {
    hideFullScreenLock();
    return {};
  }
  refreshCurrenciesFromJSON(result);
  refreshBurgerMenuFromJSON(result);
  refreshIconStatusFromJSON(result);
  return processGameActions(result);
}

void PlayFabHUB::refreshCurrenciesFromJSON(const engine::Json& obj) {
  // Each current value is its own fallback, so a partial reply changes only the values it names.
  satoshis = getJSONulong(obj, "SA", satoshis);
  satoshisWL = getJSONulong(obj, "WL", satoshisWL);
  gems = getJSONulong(obj, "GM", gems);
  gamesWon = getJSONulong(obj, "gamesWon", gamesWon);
  maxSatoshiWithdrawalLimit = getJSONulong(obj, "maxSatoshiWithdrawalLimit", maxSatoshiWithdrawalLimit);
  // A zero limit would be a division by zero below. With a limit of 1000 and 250 left, the
  // fraction is 0.75, so the recharge time lands 18 hours from now.
  if (maxSatoshiWithdrawalLimit != 0) {
    // A "WL" above the limit wraps the difference, which the cap turns into a full day.
    const float spentFraction = static_cast<float>(maxSatoshiWithdrawalLimit - satoshisWL) /
                                static_cast<float>(maxSatoshiWithdrawalLimit);
    const std::chrono::duration<double, std::ratio<86400>> untilFull(std::min(spentFraction, 1.0f));
    const DateTime now = std::chrono::system_clock::now();
    wlRechargeTime = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(untilFull);
    scheduleNotifications(false, now);
  }
  updatePiggyBankIcons();
  // The counters are refreshed only for a balance the reply names; low32 narrows the stored value
  // for them.
  if (obj.contains("SA")) satoshiCurrencyCounter->refreshValue(low32(satoshis), true, 0);
  if (obj.contains("GM")) gemsCurrencyCounter->refreshValue(low32(gems), true, 0);
}

void PlayFabHUB::updatePiggyBankIcons() {
  if (piggyBankSprites.empty()) return;
  const auto last = static_cast<float>(piggyBankSprites.size() - 1);
  const float fullness = std::min(static_cast<float>(satoshis) / piggyBankFullSatoshis, 1.0f);
  // Rounding up makes even a small balance leave the first sprite. With five sprites, 60 satoshis
  // give 0.3 * 4 = 1.2 and so index 2, while 200 or more give index 4.
  const auto index = static_cast<std::size_t>(std::min(std::ceil(fullness * last), last));
  for (const auto& image : piggyBankImages) {
    if (image) image->sprite = piggyBankSprites[index];
  }
}

void PlayFabHUB::refreshBurgerMenuFromJSON(const engine::Json& obj) {
  const engine::Json& menuItems = getJSONarray(obj, "menuItems");
  if (menuItems.is_null()) return;
  // An empty list still gets here and empties the menu; only a null one keeps the old options.
  burgerMenu->clearOptions();
  for (const engine::Json& item : menuItems) {
    burgerMenu->addOption(getJSONstring(item, "title").value_or(""), getJSONstring(item, "action").value_or(""));
  }
  burgerMenu->lazyButtonRefresh();
}

void PlayFabHUB::refreshSatoshis(std::uint64_t satoshiBalance, bool instantly) {
  satoshis = satoshiBalance;
  satoshiCurrencyCounter->refreshValue(low32(satoshis), instantly, 0);
  engine::platform<services::FraudDetection>().setValue("balance", std::to_string(satoshis));
}

void PlayFabHUB::refreshIconStatusFromJSON(const engine::Json& obj) {
  const engine::Json& iconStatus = getJSONarray(obj, "iconStatus");
  if (iconStatus.is_null()) return;
  for (const engine::Json& element : iconStatus) {
    const std::optional<std::string> title = getJSONstring(element, "title");
    const bool visible = getJSONbool(element, "visible");
    const std::int32_t time = getJSONint(element, "time", -1);
    if (title == prizeWheelIconTitle) prizeWheelIcon->refreshStatus(visible, time);
  }
}

void PlayFabHUB::refreshIconClientStatus() {
  // A scene without the icon has no look to refresh.
  prizeWheelIcon.ifAlive(&UIPrizeWheelIcon::refreshClientStatus);
}

engine::RoutineHandle PlayFabHUB::processGameActions(const engine::Json& obj) {
  const engine::Json& gameActions = getJSONarray(obj, "gameActions");
  if (gameActions.is_null()) {
    hideFullScreenLock();
    return {};
  }
  // The routine outlives the reply, so it takes a copy of its own.
  return startRoutine("enumerateGameActions", gameActions);
}

engine::Routine PlayFabHUB::enumerateGameActions(engine::Json gameActions) {
  if (gameActions.is_null()) {
    hideFullScreenLock();
    co_return;
  }
  for (std::size_t i = 0; i < gameActions.size(); ++i) {
    engine::Json& element = gameActions[i];
    if (element.is_null()) continue;
    // An entry of the wrong type ends the whole routine, unlike a failed action, which the handler
    // below passes over.
    if (!element.is_object()) throw JsonTypeError("game action " + std::to_string(i) + " is not a JSON object");
    // The name has to be read before the element is moved away. An actionName of "server_message"
    // starts the routine action_server_message.
    const std::string name = getJSONstring(element, "actionName").value_or("");
    // The list is this routine's own and each action is read once: hand it over.
    const engine::RoutineHandle action = startRoutine("action_" + name, std::move(element));
    if (!action.valid()) {
      co_await engine::nextFrame();
      continue;
    }
    try {
      // Waiting here keeps the actions in order: the next one does not start until this one has
      // finished or failed.
      co_await action;
    } catch (const engine::RoutineAborted&) {
      // The action's failure is logged where it happened; the server's later actions still run.
    }
  }
  co_await engine::nextFrame();
}

void PlayFabHUB::updateUIForGameState() { hideFullScreenLock(); }
