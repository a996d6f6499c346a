/*
 * Builds the result object of a cloud call in two stages. The constructor fills in the head from
 * the account and settings as they are at that moment, so balances must be changed beforehand. The
 * chained methods then append actions in the order the client is to get them, or take parts of the
 * head away.
 */
#include "Server/CloudReply.h"

#include <algorithm>
#include <utility>

namespace server {
namespace {

Json menuItems(const BackendSettings& settings) {
  Json items = Json::array();
  for (const MenuEntry& entry : settings.menuEntries) items.push_back(Json{{"title", entry.title}, {"action", entry.action}});
  return items;
}

}  // namespace

CloudReply::CloudReply(const Account& account, const BackendSettings& settings, std::int64_t openWithdrawalLimit,
                       std::int64_t prizeWheelWait) {
  const auto limit = static_cast<std::uint64_t>(settings.dailySatoshiWithdrawalLimit);
  // Amounts are sent unsigned, where a negative would turn into a huge number. The wait does go
  // below zero once the wheel is due, so it and the open limit are held at 0.
  result_ = Json{{"SA", static_cast<std::uint64_t>(account.satoshis)},
                 {"GM", static_cast<std::uint64_t>(account.gems)},
                 {"WL", static_cast<std::uint64_t>(std::max<std::int64_t>(openWithdrawalLimit, 0))},
                 {"gamesWon", static_cast<std::uint64_t>(account.gamesWon)},
                 {"maxSatoshiWithdrawalLimit", limit},
                 {"menuItems", menuItems(settings)},
                 {"iconStatus", Json::array({Json{{"title", "prizewheel"},
                                                  {"visible", true},
                                                  {"time", static_cast<std::uint64_t>(std::max<std::int64_t>(
                                                               prizeWheelWait, 0))}}})}};
}

// The list is created on first use, so a reply without actions has no "gameActions" key, unlike
// one made by noActions.
CloudReply& CloudReply::action(Json gameAction) {
  if (!result_.contains("gameActions")) result_["gameActions"] = Json::array();
  result_["gameActions"].push_back(std::move(gameAction));
  return *this;
}

CloudReply& CloudReply::withoutBalance(Currency currency) {
  result_.erase(currency == Currency::satoshis ? "SA" : "GM");
  return *this;
}

// Replaces the list, so actions added earlier would be lost.
CloudReply& CloudReply::noActions() {
  result_["gameActions"] = Json::array();
  return *this;
}

}  // namespace server
