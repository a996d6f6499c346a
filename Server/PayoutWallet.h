#pragma once

#include <cstdint>
#include <string_view>

namespace server {

// The outside wallet service that cash-outs pay into, by the player's gamertag there.
class PayoutWallet {
 public:
  virtual ~PayoutWallet() = default;

  // Sends the satoshis to the gamertag; false when the service refuses the payment.
  virtual bool pay(std::int64_t accountId, std::string_view gamerTag, std::int64_t satoshis, std::int64_t now) = 0;
};

}  // namespace server
