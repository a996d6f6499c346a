#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Server/SqliteDatabase.h"

namespace servertest {

// One account's balances and counts beside the sums of its ledger.
struct AccountBooks {
  std::string playFabId;
  std::int64_t satoshis = 0;
  std::int64_t gems = 0;
  std::int64_t gamesWon = 0;
  std::int64_t boardsDealt = 0;
  std::int64_t ledgerSatoshis = 0;
  std::int64_t ledgerGems = 0;
};

// What a backend database holds against itself: its integrity check, the accounts whose
// balance differs from their ledger, and the boards whose win was paid more than once.
struct Books {
  std::string integrity;
  std::vector<AccountBooks> accounts;
  std::vector<std::string> unbalanced;
  std::int64_t satoshisCredited = 0;
  std::int64_t boardsCreditedTwice = 0;
};

// Read through a connection of its own, as after a crash.
inline Books readBooks(const std::filesystem::path& database) {
  server::SqliteDatabase db(database);
  Books books;
  auto check = db.prepare("PRAGMA integrity_check");
  while (check.step()) books.integrity += check.columnText(0);
  auto accounts = db.prepare(
      "SELECT a.playfab_id, a.satoshis, a.gems, a.games_won, a.boards_dealt,"
      " (SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = a.id AND currency = 'SA'),"
      " (SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = a.id AND currency = 'GM')"
      " FROM accounts a ORDER BY a.id");
  while (accounts.step()) {
    const AccountBooks& account = books.accounts.emplace_back(
        AccountBooks{accounts.columnText(0), accounts.columnInt(1), accounts.columnInt(2), accounts.columnInt(3),
                     accounts.columnInt(4), accounts.columnInt(5), accounts.columnInt(6)});
    books.satoshisCredited += account.ledgerSatoshis;
    if (account.satoshis != account.ledgerSatoshis || account.gems != account.ledgerGems) {
      books.unbalanced.push_back(account.playFabId);
    }
  }
  auto credits = db.prepare(
      "SELECT COUNT(*) FROM (SELECT game_id FROM ledger WHERE function = 'endGame' AND currency = 'SA'"
      " GROUP BY game_id HAVING COUNT(*) > 1)");
  if (credits.step()) books.boardsCreditedTwice = credits.columnInt(0);
  return books;
}

}  // namespace servertest
