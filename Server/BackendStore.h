#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Server/BackendRecords.h"
#include "Server/SqliteDatabase.h"

namespace server {

// Every table of the backend. The caller holds the transaction; every balance change goes
// through `changeBalance`, which writes its ledger row in that same transaction.
class BackendStore {
 public:
  explicit BackendStore(SqliteDatabase& database);

  std::optional<Account> findAccountByDevice(std::string_view deviceId);
  std::optional<Account> findAccountBySession(std::string_view ticketHash);
  std::optional<Account> findAccountByPlayFabId(std::string_view playFabId);
  Account loadAccount(std::int64_t accountId);
  Account createAccount(std::string_view deviceId, std::string_view playFabId, std::uint64_t secretSeed,
                        std::int64_t now);
  void addSession(std::string_view ticketHash, std::int64_t accountId, std::int64_t now);

  // Adds `entry.amount` (negative to charge) to a balance and records it in the ledger.
  void changeBalance(std::int64_t accountId, const LedgerEntry& entry, std::int64_t now);
  void countGameWon(std::int64_t accountId);
  std::int64_t ledgerSum(std::int64_t accountId, Currency currency);
  std::vector<LedgerEntry> ledger(std::int64_t accountId);

  // Stores a new board and counts it as dealt; returns its game id.
  std::int64_t insertBoard(const StoredBoard& board, std::int64_t now);
  std::optional<StoredBoard> latestBoard(std::int64_t accountId);
  void storeShuffle(const StoredBoard& board);
  void settleBoard(std::int64_t gameId, std::int64_t now);

  PrizeWheelState prizeWheel(std::int64_t accountId);
  void storePrizeWheel(std::int64_t accountId, const PrizeWheelState& wheel);

  // Nothing until the account's first payout.
  std::optional<WithdrawalLimitState> withdrawalLimit(std::int64_t accountId);
  void storeWithdrawalLimit(std::int64_t accountId, const WithdrawalLimitState& limit);

  // Messages an operator left for the player; each is taken, and so sent, once.
  void queueServerMessage(std::int64_t accountId, std::string_view message, std::int64_t now);
  std::vector<std::string> takeServerMessages(std::int64_t accountId, std::int64_t now);

  void recordClientEvent(std::int64_t accountId, std::string_view function, std::string_view parameters,
                         std::int64_t now);
  // Oldest first.
  std::vector<ClientEvent> clientEvents(std::int64_t accountId);
  // The account's "CLIENT_EVENT_AD_CLOSE" reports summed; a report without a number counts 0.
  AdRevenueReport adRevenue(std::int64_t accountId);

 private:
  void createSchema();
  void addSecretSeeds();

  SqliteDatabase& database_;
};

}  // namespace server
