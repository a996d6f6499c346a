/*
 * Pays out an account's satoshis through the wallet, within a limit that refills over a day. A
 * cash-out first works out how much of the limit is open, then looks for a reason to refuse, and
 * only then asks the wallet to pay. Once the wallet has accepted, the balance and the limit are
 * reduced by the same amount, and the reply is built last so that it shows the balances after the
 * payment.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "Server/CloudScript.h"
#include "Server/GameActions.h"
#include "Server/GamerTag.h"

namespace server {
namespace {

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
const std::string cashOutFunction = "VKO_sendPaymentToGamertag";

Json refusal(const std::string& failureMessage) {
  return Json{{"success", false}, {"failureMessage", failureMessage}};
}

}  // namespace

bool CloudScript::mayStartAsReader(std::string_view functionName) { return functionName != cashOutFunction; }

Json CloudScript::refreshCashOutDetails(Call& call) {
  CloudReply answer = reply(call);
  return answer.action(actions::walletGoal(call.account, settings_)).action(actions::refreshCashOutDetails()).take();
}

// Called with the client's cash-out object as it stands, without the request envelope.
Json CloudScript::sendPaymentToGamertag(Call& call) {
  const std::int64_t open = openWithdrawalLimit(call);
  const Json gamerTag = call.parameters.value("vkoGamerTag", Json());
  if (const auto refused = cashOutRefusal(call, gamerTag, open)) return refusal(*refused);

  // This needs a string, which holds here because cashOutRefusal turns away other types.
  const std::string& tag = gamerTag.get_ref<const std::string&>();
  // Both values are above zero once the refusals have passed. With 5000 satoshis and 3000 open,
  // 3000 are paid, 2000 stay on the account and the limit drops to 0.
  const std::int64_t amount = std::min(call.account.satoshis, open);
  if (!wallet_.pay(call.account.id, tag, amount, call.now)) {
    return refusal("VELKORO could not pay this gamertag. Please check it and try again.");
  }
  store_.changeBalance(call.account.id, {Currency::satoshis, -amount, cashOutFunction, std::nullopt}, call.now);
  // Storing the current time with the remainder restarts the refill from here, so time already
  // counted in open is not counted again.
  store_.storeWithdrawalLimit(call.account.id, {open - amount, call.now});

  Json result{{"success", true}, {"satsWithdrawn", static_cast<std::uint64_t>(amount)}};
  const CloudReply balances = reply(call);
  for (const auto& [key, value] : balances.result().items()) {
    if (key == "SA" || key == "WL" || key == "GM" || key == "gamesWon" || key == "maxSatoshiWithdrawalLimit") {
      result[key] = value;
    }
  }
  return result;
}

std::int64_t CloudScript::openWithdrawalLimit(const Call& call) {
  const std::int64_t limit = std::max<std::int64_t>(settings_.dailySatoshiWithdrawalLimit, 0);
  const auto state = store_.withdrawalLimit(call.account.id);
  if (!state) return limit;
  // A clock that has moved backwards counts as no time passed, which keeps the refill from going
  // negative.
  const std::int64_t elapsed = std::max<std::int64_t>(call.now - state->updatedAt, 0);
  // A whole day refills the whole limit; the guard also keeps the product from overflowing.
  const std::int64_t refill = elapsed >= secondsPerDay ? limit : limit * elapsed / secondsPerDay;
  // With a limit of 1000, 250 open and six hours passed, the refill is 1000 * 21600 / 86400 = 250,
  // so 500 are open. The upper bound also applies when the configured limit is now lower than the
  // stored amount.
  return std::clamp<std::int64_t>(state->open + refill, 0, limit);
}

std::optional<std::string> CloudScript::cashOutRefusal(const Call& call, const Json& gamerTag,
                                                       std::int64_t open) const {
  if (call.account.gamesWon < settings_.walletGoalTarget) {
    return "Win " + std::to_string(settings_.walletGoalTarget) + " levels to cash-out!";
  }
  if (!gamerTag.is_string()) return "Please enter your VELKORO gamertag\n(from your VELKORO wallet)";
  if (auto fault = gamerTagFault(gamerTag.get_ref<const std::string&>())) return fault;
  if (call.account.satoshis <= 0) return "You have no bitcoin to redeem!";
  if (open <= 0) return "You have reached today's cash-out limit. Please try again later!";
  return std::nullopt;
}

}  // namespace server
