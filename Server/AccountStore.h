#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Server/BackendRecords.h"

namespace server {

// What the backend keeps of its players, as one connection sees it. The SQLite file takes it
// today; a networked database can take it when one machine is outgrown. Every balance change
// goes through `changeBalance`, which records its ledger row in the same transaction.
class AccountStore {
 public:
  virtual ~AccountStore() = default;

  // One call's transaction: everything between begin and commit stands or falls together.
  virtual void beginTransaction() = 0;
  // A transaction that only reads: it waits for no writer, and a write in it throws
  // WriteInReadTransaction before it changes anything.
  virtual void beginReadTransaction() = 0;
  virtual void commitTransaction() = 0;
  virtual void rollbackTransaction() = 0;

  virtual std::optional<Account> findAccountByDevice(std::string_view deviceId) = 0;
  virtual std::optional<Account> findAccountBySession(std::string_view ticketHash) = 0;
  virtual std::optional<Account> findAccountByPlayFabId(std::string_view playFabId) = 0;
  virtual Account loadAccount(std::int64_t accountId) = 0;
  virtual Account createAccount(std::string_view deviceId, std::string_view playFabId, std::uint64_t secretSeed,
                                std::int64_t now) = 0;
  virtual void addSession(std::string_view ticketHash, std::int64_t accountId, std::int64_t now) = 0;

  // Adds `entry.amount` (negative to charge) to a balance and records it in the ledger.
  virtual void changeBalance(std::int64_t accountId, const LedgerEntry& entry, std::int64_t now) = 0;
  virtual void countGameWon(std::int64_t accountId) = 0;
  virtual std::int64_t ledgerSum(std::int64_t accountId, Currency currency) = 0;
  virtual std::vector<LedgerEntry> ledger(std::int64_t accountId) = 0;

  // Stores a new board and counts it as dealt; returns its game id.
  virtual std::int64_t insertBoard(const StoredBoard& board, std::int64_t now) = 0;
  virtual std::optional<StoredBoard> latestBoard(std::int64_t accountId) = 0;
  virtual void storeShuffle(const StoredBoard& board) = 0;
  virtual void settleBoard(std::int64_t gameId, std::int64_t now) = 0;

  virtual PrizeWheelState prizeWheel(std::int64_t accountId) = 0;
  virtual void storePrizeWheel(std::int64_t accountId, const PrizeWheelState& wheel) = 0;

  // Nothing until the account's first payout.
  virtual std::optional<WithdrawalLimitState> withdrawalLimit(std::int64_t accountId) = 0;
  virtual void storeWithdrawalLimit(std::int64_t accountId, const WithdrawalLimitState& limit) = 0;

  // Messages an operator left for the player; each is taken, and so sent, once.
  virtual void queueServerMessage(std::int64_t accountId, std::string_view message, std::int64_t now) = 0;
  virtual std::vector<std::string> takeServerMessages(std::int64_t accountId, std::int64_t now) = 0;

  virtual void recordClientEvent(std::int64_t accountId, std::string_view function, std::string_view parameters,
                                 std::int64_t now) = 0;
  // Oldest first.
  virtual std::vector<ClientEvent> clientEvents(std::int64_t accountId) = 0;
  // The account's "CLIENT_EVENT_AD_CLOSE" reports summed; a report without a number counts 0.
  virtual AdRevenueReport adRevenue(std::int64_t accountId) = 0;
};

}  // namespace server
