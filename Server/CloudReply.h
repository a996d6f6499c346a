#pragma once

#include <cstdint>
#include <utility>

#include "Server/BackendRecords.h"
#include "Server/BackendSettings.h"
#include "Server/Json.h"

namespace server {

// The result object of a cloud function: the player's currencies, the side menu, the icon
// states and, when the function scripts the client, its ordered game actions.
class CloudReply {
 public:
  // `openWithdrawalLimit`: satoshis the player may still cash out today; `prizeWheelWait`:
  // seconds until the prize wheel can be spun again.
  CloudReply(const Account& account, const BackendSettings& settings, std::int64_t openWithdrawalLimit,
             std::int64_t prizeWheelWait);

  CloudReply& action(Json gameAction);
  // Leaves a balance out of the reply's head when an action delivers it at the right moment.
  CloudReply& withoutBalance(Currency currency);
  // Sends an empty action list: the client keeps a lock raised by another request.
  CloudReply& noActions();

  const Json& result() const { return result_; }
  // The result moved out, board and all, where a copy would cost; the reply is spent after.
  Json take() { return std::move(result_); }

 private:
  Json result_;
};

}  // namespace server
