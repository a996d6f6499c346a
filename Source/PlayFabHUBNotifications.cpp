/*
 * Keeps a single pending reminder about the player's satoshis. Each call cancels the one under the
 * shared identifier, then plans a recharge notice, a cash-out reminder or nothing.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "Source/NotificationController.h"
#include "Source/PlayFabHUB.h"

namespace {

const std::string redeemStatusIdentifier = "notif-redeem-status";
constexpr std::int32_t shortestRechargeDelaySeconds = 30;
constexpr std::int32_t redeemReminderSeconds = 1800;

std::string redeemBody(std::uint64_t satoshis) {
  return "You have " + std::to_string(satoshis) + " satoshis to redeem, cash out now!";
}

}  // namespace

void PlayFabHUB::scheduleNotifications(bool, DateTime now) {
  const engine::Ref<NotificationController> notifications = NotificationController::instance;
  if (!notifications) return;
  // The cast drops fractions, so 0.9 seconds left counts as 0 and as already recharged.
  const auto untilRecharge = std::chrono::duration_cast<std::chrono::seconds>(wlRechargeTime - now).count();
  notifications->cancelNotification(redeemStatusIdentifier);
  if (untilRecharge >= 1) {
    const std::string body = satoshis > 1 ? redeemBody(satoshis)
                                          : "You can redeem up to " + std::to_string(maxSatoshiWithdrawalLimit) +
                                                " satoshis again! 🥳";
    // 10 seconds left become 30, while 3600 stay 3600.
    const auto delay = std::max<std::int64_t>(untilRecharge, shortestRechargeDelaySeconds);
    notifications->scheduleNotification("Withdraw Limit Reset ⏰", body, static_cast<std::int32_t>(delay),
                                        redeemStatusIdentifier);
  } else if (satoshis >= 2) {
    // Comes 1800 seconds from now, with no recharge pending. A balance of 0 or 1 plans nothing,
    // and the old reminder stays cancelled.
    notifications->scheduleNotification("Redeem your bitcoin! 💸", redeemBody(satoshis), redeemReminderSeconds,
                                        redeemStatusIdentifier);
  }
}
