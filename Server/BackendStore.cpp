/*
 * Keeps the accounts, sessions, boards, balances and client reports in SQLite, over one borrowed
 * connection. Construction creates the tables that are absent and upgrades an older accounts
 * table; after that each query is prepared anew, bound and run, so the rows themselves are the
 * only state. The account lookups share one column list and one row reader, and a balance change
 * writes both the account and the ledger. Several methods run more than one statement without
 * opening a transaction, so their writes stand or fall together only between the caller's begin
 * and commit.
 */
#include "Server/BackendStore.h"

#include <stdexcept>

#include "Server/BoardDescription.h"
#include "Server/PairProgress.h"

namespace server {
namespace {

// Runs each time a store is constructed, so every statement must be harmless on a database that
// already has the table or index. A column added to a CREATE TABLE here reaches new files only; an
// existing table needs an ALTER step of its own, as addSecretSeeds does. AUTOINCREMENT keeps ids
// from being reused, which lets the queries take the highest id as the newest row.
constexpr std::string_view schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  playfab_id TEXT NOT NULL UNIQUE,
  satoshis INTEGER NOT NULL DEFAULT 0 CHECK (satoshis >= 0),
  gems INTEGER NOT NULL DEFAULT 0 CHECK (gems >= 0),
  games_won INTEGER NOT NULL DEFAULT 0,
  boards_dealt INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  secret_seed INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
  ticket_hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS boards (
  game_id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  board_number INTEGER NOT NULL,
  layout TEXT NOT NULL,
  tiles TEXT NOT NULL,
  matched TEXT NOT NULL DEFAULT '[]',
  greedy_pig_offered INTEGER NOT NULL,
  shuffles INTEGER NOT NULL DEFAULT 0,
  settled_at INTEGER,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS boards_by_account ON boards(account_id, game_id);
CREATE TABLE IF NOT EXISTS ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  currency TEXT NOT NULL CHECK (currency IN ('SA', 'GM')),
  amount INTEGER NOT NULL,
  function TEXT NOT NULL,
  game_id INTEGER REFERENCES boards(game_id),
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ledger_by_account ON ledger(account_id);
CREATE TABLE IF NOT EXISTS prize_wheels (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  seed INTEGER,
  shows INTEGER NOT NULL DEFAULT 0,
  next_spin_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS withdrawal_limits (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  open_satoshis INTEGER NOT NULL CHECK (open_satoshis >= 0),
  updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS server_messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  message TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  sent_at INTEGER
);
CREATE INDEX IF NOT EXISTS server_messages_unsent ON server_messages(account_id, sent_at);
CREATE TABLE IF NOT EXISTS client_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  function TEXT NOT NULL,
  parameters TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS client_events_by_account ON client_events(account_id, id);
CREATE TABLE IF NOT EXISTS dropped_ad_reports (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  ads INTEGER NOT NULL,
  micro_dollars INTEGER NOT NULL,
  device_total REAL
);
)sql";

// The tail shared by the ad queries, with its leading space so that it can follow a column list.
// Parameter 1 must be the account id in every statement that uses it. The json_valid test keeps
// out parameters that are not JSON, on which json_extract would raise an error.
constexpr std::string_view adReports =
    " FROM client_events WHERE account_id = ?1 AND function = 'CLIENT_EVENT_AD_CLOSE' AND json_valid(parameters)";
// A report without a whole number counts 0.
constexpr std::string_view reportedMicroDollars =
    "CASE json_type(parameters, '$.eventData.value') WHEN 'integer' THEN json_extract(parameters, '$.eventData.value') END";

// The order is the one readAccount reads by index, 0 for the id to 6 for the secret seed; change
// both together.
constexpr std::string_view accountColumns =
    "accounts.id, playfab_id, satoshis, gems, games_won, boards_dealt, secret_seed";

// The codes must be the two that the CHECK on ledger.currency admits, and ledger() turns them back
// into the enum.
std::string_view currencyCode(Currency currency) { return currency == Currency::satoshis ? "SA" : "GM"; }

// SQLite integers are signed, so the seed is stored by its 64 bits and cast back here: a seed of
// 2^64 - 1 is kept as -1 and reads as 2^64 - 1 again.
Account readAccount(const SqliteStatement& row) {
  return Account{row.columnInt(0), row.columnText(1), row.columnInt(2),
                 row.columnInt(3), row.columnInt(4),  row.columnInt(5),
                 static_cast<std::uint64_t>(row.columnInt(6))};
}

// Looks at one row and no further, which is enough because every lookup filters on a unique
// column.
std::optional<Account> firstAccount(SqliteStatement& statement) {
  if (!statement.step()) return std::nullopt;
  return readAccount(statement);
}

// The false argument makes the parser return a discarded value instead of throwing on malformed
// text, so a bad row ends in the one error thrown here.
std::vector<int> readMatched(const std::string& text) {
  const auto matched = readPairProgress(Json::parse(text, nullptr, false));
  if (!matched) throw std::runtime_error("stored pair progress is damaged");
  return *matched;
}

// Starting from an explicit array makes an empty list dump as [], the same as the column's
// default, and not as null. Indexes must not be negative: the cast would store -1 as
// 18446744073709551615.
Json matchedJson(const std::vector<int>& matched) {
  Json array = Json::array();
  for (const int index : matched) array.push_back(static_cast<std::uint64_t>(index));
  return array;
}

}  // namespace

// The database is held by reference and must outlive the store. The schema is brought up to date
// here, before any other method can prepare a statement against it.
BackendStore::BackendStore(SqliteDatabase& database) : database_(database) { createSchema(); }

void BackendStore::beginTransaction() { database_.beginWrite(); }

void BackendStore::beginReadTransaction() { database_.beginRead(); }

void BackendStore::commitTransaction() { database_.commit(); }

void BackendStore::rollbackTransaction() { database_.rollback(); }

// The tables come first because addSecretSeeds alters accounts. In a new file CREATE TABLE has
// already made the column, and the second step finds nothing to do.
void BackendStore::createSchema() {
  database_.execute(schema);
  addSecretSeeds();
}

// Asks the table itself whether the column exists, so the upgrade is not repeated: a second UPDATE
// would replace the seeds the accounts already use. SQLite accepts a new NOT NULL column only with
// a default that is not null, hence the 0 that the UPDATE then overwrites, with a fresh random()
// for each row.
void BackendStore::addSecretSeeds() {
  auto column = database_.prepare("SELECT COUNT(*) FROM pragma_table_info('accounts') WHERE name = 'secret_seed'");
  // COUNT gives exactly one row, even when it counts nothing, so the result of step needs no
  // check.
  column.step();
  if (column.columnInt(0) != 0) return;
  // Accounts of an older file were all dealt from the one server seed; each gets its own now,
  // from SQLite's generator, which the system's entropy seeds.
  database_.execute(
      "ALTER TABLE accounts ADD COLUMN secret_seed INTEGER NOT NULL DEFAULT 0;"
      "UPDATE accounts SET secret_seed = random();");
}

std::optional<Account> BackendStore::findAccountByDevice(std::string_view deviceId) {
  auto statement = database_.prepare("SELECT " + std::string(accountColumns) + " FROM accounts WHERE device_id = ?1");
  statement.bind(1, deviceId);
  return firstAccount(statement);
}

// Goes from the ticket's hash to its session and on to the account. The hash is compared as given,
// so it must be made the same way as the one handed to addSession.
std::optional<Account> BackendStore::findAccountBySession(std::string_view ticketHash) {
  auto statement = database_.prepare(
      "SELECT " + std::string(accountColumns) +
      " FROM sessions JOIN accounts ON accounts.id = sessions.account_id WHERE ticket_hash = ?1");
  statement.bind(1, ticketHash);
  return firstAccount(statement);
}

std::optional<Account> BackendStore::findAccountByPlayFabId(std::string_view playFabId) {
  auto statement = database_.prepare("SELECT " + std::string(accountColumns) + " FROM accounts WHERE playfab_id = ?1");
  statement.bind(1, playFabId);
  return firstAccount(statement);
}

// For ids that are known to exist, so a missing row is an error here and not an empty result as in
// the find methods.
Account BackendStore::loadAccount(std::int64_t accountId) {
  auto statement = database_.prepare("SELECT " + std::string(accountColumns) + " FROM accounts WHERE id = ?1");
  statement.bind(1, accountId);
  auto account = firstAccount(statement);
  if (!account) throw std::runtime_error("account " + std::to_string(accountId) + " is missing");
  return *account;
}

// Balances and counters are left to the table's defaults, and reading the row back returns them as
// stored. A device or PlayFab id that is already taken breaks a UNIQUE constraint. The last insert
// id is the account id because an INTEGER PRIMARY KEY is SQLite's own row id.
Account BackendStore::createAccount(std::string_view deviceId, std::string_view playFabId, std::uint64_t secretSeed,
                                    std::int64_t now) {
  auto statement = database_.prepare(
      "INSERT INTO accounts (device_id, playfab_id, created_at, secret_seed) VALUES (?1, ?2, ?3, ?4)");
  statement.bind(1, deviceId).bind(2, playFabId).bind(3, now).bind(4, static_cast<std::int64_t>(secretSeed)).run();
  return loadAccount(database_.lastInsertId());
}

void BackendStore::addSession(std::string_view ticketHash, std::int64_t accountId, std::int64_t now) {
  auto statement = database_.prepare("INSERT INTO sessions (ticket_hash, account_id, created_at) VALUES (?1, ?2, ?3)");
  statement.bind(1, ticketHash).bind(2, accountId).bind(3, now).run();
}

// Moves the balance by a signed amount and writes the same amount to the ledger. With 10 gems, an
// amount of -5 leaves 5 and a GM row of -5; an amount of -11 would leave -1, which the CHECK on
// the column refuses. Both writes belong in one transaction, or a failure between them would leave
// a balance that the ledger does not explain.
void BackendStore::changeBalance(std::int64_t accountId, const LedgerEntry& entry, std::int64_t now) {
  // A column name cannot be a bound parameter, so each currency has its own statement.
  auto update = database_.prepare(entry.currency == Currency::satoshis
                                      ? "UPDATE accounts SET satoshis = satoshis + ?1 WHERE id = ?2"
                                      : "UPDATE accounts SET gems = gems + ?1 WHERE id = ?2");
  update.bind(1, entry.amount).bind(2, accountId).run();
  auto record = database_.prepare(
      "INSERT INTO ledger (account_id, currency, amount, function, game_id, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  record.bind(1, accountId).bind(2, currencyCode(entry.currency)).bind(3, entry.amount).bind(4, entry.function);
  // A change that belongs to no board stores NULL, since game_id refers to the boards table and a
  // made-up number would name a board that does not exist.
  if (entry.gameId) {
    record.bind(5, *entry.gameId);
  } else {
    record.bindNull(5);
  }
  record.bind(6, now).run();
}

// The addition is done in SQL, so an Account read earlier cannot write back an old count.
void BackendStore::countGameWon(std::int64_t accountId) {
  auto statement = database_.prepare("UPDATE accounts SET games_won = games_won + 1 WHERE id = ?1");
  statement.bind(1, accountId).run();
}

// SUM over no rows is NULL, which COALESCE turns into 0 for an account without entries. Spending
// is stored as negative amounts, so +10 and -5 add up to 5.
std::int64_t BackendStore::ledgerSum(std::int64_t accountId, Currency currency) {
  auto statement =
      database_.prepare("SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = ?1 AND currency = ?2");
  statement.bind(1, accountId).bind(2, currencyCode(currency));
  statement.step();
  return statement.columnInt(0);
}

// Returns the entries oldest first, in the order they were written.
std::vector<LedgerEntry> BackendStore::ledger(std::int64_t accountId) {
  auto statement =
      database_.prepare("SELECT currency, amount, function, game_id FROM ledger WHERE account_id = ?1 ORDER BY id");
  statement.bind(1, accountId);
  std::vector<LedgerEntry> entries;
  while (statement.step()) {
    LedgerEntry entry{statement.columnText(0) == "SA" ? Currency::satoshis : Currency::gems, statement.columnInt(1),
                      statement.columnText(2), std::nullopt};
    // The gameId stays empty for a NULL column, so that it cannot be mistaken for a game numbered
    // 0.
    if (!statement.columnIsNull(3)) entry.gameId = statement.columnInt(3);
    entries.push_back(entry);
  }
  return entries;
}

// Stores a new board and counts it for the account. The game id is assigned by the table and
// returned; the gameId, shuffles and settled fields of the argument are not read, because a new
// row starts with no shuffles and no settling time. The board number is taken as the caller gives
// it, apart from the count raised below.
std::int64_t BackendStore::insertBoard(const StoredBoard& board, std::int64_t now) {
  auto insert = database_.prepare(
      "INSERT INTO boards (account_id, board_number, layout, tiles, matched, greedy_pig_offered, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  insert.bind(1, board.accountId)
      .bind(2, board.boardNumber)
      .bind(3, board.layout)
      .bind(4, boardDescriptionText(board.tiles))
      .bind(5, matchedJson(board.matched).dump())
      .bind(6, std::int64_t{board.greedyPigOffered})
      .bind(7, now)
      .run();
  const std::int64_t gameId = database_.lastInsertId();
  auto count = database_.prepare("UPDATE accounts SET boards_dealt = boards_dealt + 1 WHERE id = ?1");
  count.bind(1, board.accountId).run();
  return gameId;
}

// The highest game id is the board dealt last, and the index on account and game id finds it
// without sorting. Empty when the account has no board yet.
std::optional<StoredBoard> BackendStore::latestBoard(std::int64_t accountId) {
  auto statement = database_.prepare(
      "SELECT game_id, account_id, board_number, layout, tiles, matched, greedy_pig_offered, shuffles, "
      "settled_at IS NOT NULL FROM boards WHERE account_id = ?1 ORDER BY game_id DESC LIMIT 1");
  statement.bind(1, accountId);
  if (!statement.step()) return std::nullopt;
  const Json tiles = Json::parse(statement.columnText(4), nullptr, false);
  // The initializers follow the field order of StoredBoard and the column order of the query, so a
  // field or column added in the middle shifts both. The settling time itself is reduced to a yes
  // or no.
  return StoredBoard{statement.columnInt(0),
                     statement.columnInt(1),
                     statement.columnInt(2),
                     statement.columnText(3),
                     fromBoardDescription(tiles),
                     readMatched(statement.columnText(5)),
                     statement.columnInt(6) != 0,
                     statement.columnInt(7),
                     statement.columnInt(8) != 0};
}

// Writes tiles and matched in one statement because the progress only makes sense beside the
// arrangement it was checked on. The shuffle count is stored as given, so the caller raises it
// first.
void BackendStore::storeShuffle(const StoredBoard& board) {
  auto statement = database_.prepare("UPDATE boards SET tiles = ?1, matched = ?2, shuffles = ?3 WHERE game_id = ?4");
  statement.bind(1, boardDescriptionText(board.tiles))
      .bind(2, matchedJson(board.matched).dump())
      .bind(3, board.shuffles)
      .bind(4, board.gameId)
      .run();
}

// A time in settled_at is what latestBoard reports as settled. The row stays, since ledger entries
// may refer to it.
void BackendStore::settleBoard(std::int64_t gameId, std::int64_t now) {
  auto statement = database_.prepare("UPDATE boards SET settled_at = ?1 WHERE game_id = ?2");
  statement.bind(1, now).bind(2, gameId).run();
}

// An account without a row gets the default state: no wheel on show, no shows, and a next spin at
// 0, a time long past.
PrizeWheelState BackendStore::prizeWheel(std::int64_t accountId) {
  auto statement = database_.prepare("SELECT seed, shows, next_spin_at FROM prize_wheels WHERE account_id = ?1");
  statement.bind(1, accountId);
  PrizeWheelState wheel;
  if (!statement.step()) return wheel;
  // NULL means that no wheel is on show; a seed of 0 is a wheel like any other.
  if (!statement.columnIsNull(0)) wheel.seed = statement.columnInt(0);
  wheel.shows = statement.columnInt(1);
  wheel.nextSpinAt = statement.columnInt(2);
  return wheel;
}

// Inserts the first state and replaces the whole of it afterwards, so the caller passes back what
// prizeWheel gave with its changes made. An empty seed must be written as NULL, or the former
// wheel would stay on show.
void BackendStore::storePrizeWheel(std::int64_t accountId, const PrizeWheelState& wheel) {
  auto statement = database_.prepare(
      "INSERT INTO prize_wheels (account_id, seed, shows, next_spin_at) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (account_id) DO UPDATE SET seed = excluded.seed, shows = excluded.shows, "
      "next_spin_at = excluded.next_spin_at");
  statement.bind(1, accountId);
  if (wheel.seed) {
    statement.bind(2, *wheel.seed);
  } else {
    statement.bindNull(2);
  }
  statement.bind(3, wheel.shows).bind(4, wheel.nextSpinAt).run();
}

// Empty means that nothing was ever stored for the account, which differs from a stored 0, where
// no part of the limit was open.
std::optional<WithdrawalLimitState> BackendStore::withdrawalLimit(std::int64_t accountId) {
  auto statement =
      database_.prepare("SELECT open_satoshis, updated_at FROM withdrawal_limits WHERE account_id = ?1");
  statement.bind(1, accountId);
  if (!statement.step()) return std::nullopt;
  return WithdrawalLimitState{statement.columnInt(0), statement.columnInt(1)};
}

// Keeps one row per account. The amount must not be negative, or the table's CHECK refuses it.
void BackendStore::storeWithdrawalLimit(std::int64_t accountId, const WithdrawalLimitState& limit) {
  auto statement = database_.prepare(
      "INSERT INTO withdrawal_limits (account_id, open_satoshis, updated_at) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (account_id) DO UPDATE SET open_satoshis = excluded.open_satoshis, "
      "updated_at = excluded.updated_at");
  statement.bind(1, accountId).bind(2, limit.open).bind(3, limit.updatedAt).run();
}

// Leaves sent_at NULL, the mark by which takeServerMessages finds what is still to be delivered.
void BackendStore::queueServerMessage(std::int64_t accountId, std::string_view message, std::int64_t now) {
  auto statement =
      database_.prepare("INSERT INTO server_messages (account_id, message, created_at) VALUES (?1, ?2, ?3)");
  statement.bind(1, accountId).bind(2, message).bind(3, now).run();
}

// Returns the unsent messages in the order they were queued and marks them sent, so a second call
// gives none of them again. Reading and marking belong in one transaction: a message queued in
// between by another connection would be marked without being returned.
std::vector<std::string> BackendStore::takeServerMessages(std::int64_t accountId, std::int64_t now) {
  auto select = database_.prepare(
      "SELECT message FROM server_messages WHERE account_id = ?1 AND sent_at IS NULL ORDER BY id");
  select.bind(1, accountId);
  std::vector<std::string> messages;
  while (select.step()) messages.push_back(select.columnText(0));
  // Nothing to mark keeps a call without messages a reader.
  if (messages.empty()) return messages;
  auto mark = database_.prepare("UPDATE server_messages SET sent_at = ?1 WHERE account_id = ?2 AND sent_at IS NULL");
  mark.bind(1, now).bind(2, accountId).run();
  return messages;
}

void BackendStore::recordClientEvent(std::int64_t accountId, std::string_view function, std::string_view parameters,
                                     std::int64_t now) {
  auto statement = database_.prepare(
      "INSERT INTO client_events (account_id, function, parameters, created_at) VALUES (?1, ?2, ?3, ?4)");
  statement.bind(1, accountId).bind(2, function).bind(3, parameters).bind(4, now).run();
  // Trimming after each insert keeps the table bounded, so normally a single row goes at a time.
  dropOldClientEvents(accountId);
}

// Skips the newest 500 events and takes the next one; it and everything older go. With ids 1 to
// 501 that is id 1, and with 500 events or fewer there is no such row and nothing is dropped.
void BackendStore::dropOldClientEvents(std::int64_t accountId) {
  auto oldest = database_.prepare(
      "SELECT id FROM client_events WHERE account_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2");
  oldest.bind(1, accountId).bind(2, static_cast<std::int64_t>(keptClientEvents));
  if (!oldest.step()) return;
  const std::int64_t newestDropped = oldest.columnInt(0);
  // The ad reports leave their count and sum behind, so that the revenue read back stays whole.
  auto keepSums = database_.prepare(
      "INSERT INTO dropped_ad_reports (account_id, ads, micro_dollars, device_total) SELECT ?1, COUNT(*), COALESCE(SUM(" +
      std::string(reportedMicroDollars) + "), 0), (SELECT json_extract(parameters, '$.atv')" + std::string(adReports) +
      " AND id <= ?2 ORDER BY id DESC LIMIT 1)" + std::string(adReports) +
      " AND id <= ?2 ON CONFLICT(account_id) DO UPDATE SET ads = ads + excluded.ads, "
      "micro_dollars = micro_dollars + excluded.micro_dollars, "
      "device_total = COALESCE(excluded.device_total, device_total)");
  // Has to run before the delete, which removes the rows it adds up. The sums are added to those
  // of earlier drops; when no ad report is among the rows, they are 0 and the device total is
  // NULL, so the stored values stay as they are.
  keepSums.bind(1, accountId).bind(2, newestDropped).run();
  auto drop = database_.prepare("DELETE FROM client_events WHERE account_id = ?1 AND id <= ?2");
  drop.bind(1, accountId).bind(2, newestDropped).run();
}

std::vector<ClientEvent> BackendStore::clientEvents(std::int64_t accountId) {
  auto select = database_.prepare(
      "SELECT function, parameters, created_at FROM client_events WHERE account_id = ?1 ORDER BY id");
  select.bind(1, accountId);
  std::vector<ClientEvent> events;
  while (select.step()) events.push_back({select.columnText(0), select.columnText(1), select.columnInt(2)});
  return events;
}

// Adds the reports still kept to the sums left by the dropped ones. Three kept reports of 1500
// each beside 2 dropped ones worth 4000 give 5 ads and 8500 micro-dollars.
AdRevenueReport BackendStore::adRevenue(std::int64_t accountId) {
  const std::string reports(adReports);
  AdRevenueReport report;
  auto totals = database_.prepare("SELECT COUNT(*), COALESCE(SUM(" + std::string(reportedMicroDollars) + "), 0)" +
                                  reports);
  totals.bind(1, accountId);
  if (totals.step()) {
    report.ads = totals.columnInt(0);
    report.microDollars = totals.columnInt(1);
  }
  auto dropped =
      database_.prepare("SELECT ads, micro_dollars, device_total FROM dropped_ad_reports WHERE account_id = ?1");
  dropped.bind(1, accountId);
  if (dropped.step()) {
    report.ads += dropped.columnInt(0);
    report.microDollars += dropped.columnInt(1);
    report.deviceTotal = dropped.columnDouble(2);
  }
  auto latest = database_.prepare("SELECT json_extract(parameters, '$.atv')" + reports +
                                  " ORDER BY id DESC LIMIT 1");
  latest.bind(1, accountId);
  // The device total is a running figure and is not summed. Any kept report is newer than the
  // dropped ones, so its total replaces theirs.
  if (latest.step()) report.deviceTotal = latest.columnDouble(0);
  return report;
}

}  // namespace server
