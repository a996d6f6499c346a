/*
 * Declares the SQLite form of the account store, which works on a connection owned elsewhere and
 * keeps no rows in memory. Callers bracket their work with the transaction methods, since the
 * others open none, and pass the time in, so the store never reads a clock.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Server/AccountStore.h"
#include "Server/BackendRecords.h"
#include "Server/SqliteDatabase.h"

namespace server {

// The account store on one SQLite connection: every table of the backend.
class BackendStore : public AccountStore {
 public:
  // The newest client events kept for each account; older ones are dropped as new ones come.
  static constexpr std::size_t keptClientEvents = 500;

  // Creates or upgrades the tables at once; the database must outlive the store.
  explicit BackendStore(SqliteDatabase& database);

  void beginTransaction() override;
  void beginReadTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;

  // The find methods return empty for an unknown key, while loadAccount throws.
  std::optional<Account> findAccountByDevice(std::string_view deviceId) override;
  std::optional<Account> findAccountBySession(std::string_view ticketHash) override;
  std::optional<Account> findAccountByPlayFabId(std::string_view playFabId) override;
  Account loadAccount(std::int64_t accountId) override;
  Account createAccount(std::string_view deviceId, std::string_view playFabId, std::uint64_t secretSeed,
                        std::int64_t now) override;
  void addSession(std::string_view ticketHash, std::int64_t accountId, std::int64_t now) override;

  // The amount is signed, and the ledger row is written along with the balance.
  void changeBalance(std::int64_t accountId, const LedgerEntry& entry, std::int64_t now) override;
  void countGameWon(std::int64_t accountId) override;
  std::int64_t ledgerSum(std::int64_t accountId, Currency currency) override;
  std::vector<LedgerEntry> ledger(std::int64_t accountId) override;

  // Returns the new game id; the one in the argument is ignored.
  std::int64_t insertBoard(const StoredBoard& board, std::int64_t now) override;
  std::optional<StoredBoard> latestBoard(std::int64_t accountId) override;
  void storeShuffle(const StoredBoard& board) override;
  void settleBoard(std::int64_t gameId, std::int64_t now) override;

  PrizeWheelState prizeWheel(std::int64_t accountId) override;
  void storePrizeWheel(std::int64_t accountId, const PrizeWheelState& wheel) override;

  std::optional<WithdrawalLimitState> withdrawalLimit(std::int64_t accountId) override;
  void storeWithdrawalLimit(std::int64_t accountId, const WithdrawalLimitState& limit) override;

  void queueServerMessage(std::int64_t accountId, std::string_view message, std::int64_t now) override;
  // Marks what it returns as sent, so each message must be passed on by the caller.
  std::vector<std::string> takeServerMessages(std::int64_t accountId, std::int64_t now) override;

  void recordClientEvent(std::int64_t accountId, std::string_view function, std::string_view parameters,
                         std::int64_t now) override;
  std::vector<ClientEvent> clientEvents(std::int64_t accountId) override;
  AdRevenueReport adRevenue(std::int64_t accountId) override;

 private:
  void createSchema();
  // Called by createSchema once the accounts table exists.
  void addSecretSeeds();
  // Folds dropped ad reports into their sums before deleting them, which adRevenue relies on.
  void dropOldClientEvents(std::int64_t accountId);

  // Borrowed, and shared with whatever else uses the connection, so an open transaction covers
  // their writes too.
  SqliteDatabase& database_;
};

}  // namespace server
