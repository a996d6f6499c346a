#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Server/PayoutWallet.h"
#include "Server/SqliteDatabase.h"

namespace server {

// The wallet service played on this machine: each payment is a row of a table of its own in
// the backend's database, written in the caller's transaction, so a payment and the debit of
// the player's balance stand or fall together. Gamertags it is told to refuse are refused.
class LocalPayoutWallet : public PayoutWallet {
 public:
  struct Payment {
    std::int64_t accountId = 0;
    std::string gamerTag;
    std::int64_t satoshis = 0;
  };

  explicit LocalPayoutWallet(SqliteDatabase& database);

  bool pay(std::int64_t accountId, std::string_view gamerTag, std::int64_t satoshis, std::int64_t now) override;

  void refuseGamerTag(std::string_view gamerTag);
  std::vector<Payment> payments();

 private:
  bool refuses(std::string_view gamerTag);

  SqliteDatabase& database_;
};

}  // namespace server
