/*
 * Keeps payments and refused gamertags in two tables that the constructor creates when they are
 * missing. A payment is checked against the refusals and then inserted through the shared
 * connection; no transaction is opened here, so the caller's decides whether the row stays.
 */
#include "Server/LocalPayoutWallet.h"

namespace server {
namespace {

constexpr std::string_view schema = R"sql(
CREATE TABLE IF NOT EXISTS payouts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL,
  gamertag TEXT NOT NULL,
  satoshis INTEGER NOT NULL CHECK (satoshis > 0),
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS payout_refusals (
  gamertag TEXT PRIMARY KEY
);
)sql";

}  // namespace

LocalPayoutWallet::LocalPayoutWallet(SqliteDatabase& database) : database_(database) { database_.execute(schema); }

bool LocalPayoutWallet::pay(std::int64_t accountId, std::string_view gamerTag, std::int64_t satoshis,
                            std::int64_t now) {
  // Amounts of zero or less are turned down here, before the table's CHECK would make the insert
  // throw. False means refused; a database fault arrives as an exception.
  if (satoshis <= 0 || refuses(gamerTag)) return false;
  auto insert =
      database_.prepare("INSERT INTO payouts (account_id, gamertag, satoshis, created_at) VALUES (?1, ?2, ?3, ?4)");
  insert.bind(1, accountId).bind(2, gamerTag).bind(3, satoshis).bind(4, now).run();
  return true;
}

void LocalPayoutWallet::refuseGamerTag(std::string_view gamerTag) {
  // The gamertag is the primary key, so refusing it twice is no error.
  auto insert = database_.prepare("INSERT OR IGNORE INTO payout_refusals (gamertag) VALUES (?1)");
  insert.bind(1, gamerTag).run();
}

std::vector<LocalPayoutWallet::Payment> LocalPayoutWallet::payments() {
  // Ids rise with each insert, which gives the payments in the order they were made.
  auto statement = database_.prepare("SELECT account_id, gamertag, satoshis FROM payouts ORDER BY id");
  std::vector<Payment> made;
  while (statement.step()) made.push_back({statement.columnInt(0), statement.columnText(1), statement.columnInt(2)});
  return made;
}

bool LocalPayoutWallet::refuses(std::string_view gamerTag) {
  auto statement = database_.prepare("SELECT 1 FROM payout_refusals WHERE gamertag = ?1");
  statement.bind(1, gamerTag);
  return statement.step();
}

}  // namespace server
