/*
 * Keeps the entries in memory and mirrors them to an SQLite table. Opening loads the whole table
 * into entries_; reads then touch only that map. Writes and deletes change the map and note the
 * key in pending_, and save turns the noted keys into one transaction. Inside, failed SQLite steps
 * travel as StoreFailure exceptions, which writePending and tryOpen catch, so callers see only a
 * result.
 */
#include "Engine/Device/KeyValueStore.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Thrown inside this file only: a failed step of opening or saving, with SQLite's result code.
struct StoreFailure {
  int code;
  std::string message;
};

// Copies the message at once, before unwinding finalizes statements or closes the connection it
// belongs to. Without a connection only the general text for the code is available.
StoreFailure failedStep(sqlite3* database, int code) {
  return {code, database ? sqlite3_errmsg(database) : sqlite3_errstr(code)};
}

void execute(sqlite3* database, const char* sql) {
  const int result = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) throw failedStep(database, result);
}

Statement prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  if (result != SQLITE_OK) throw failedStep(database, result);
  return Statement(statement);
}

void bindText(sqlite3* database, sqlite3_stmt* statement, int index, std::string_view text) {
  // The explicit length lets a string_view without a terminator be bound; SQLITE_TRANSIENT makes
  // SQLite copy the text, so the caller's buffer need not outlive the call.
  const int result = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) throw failedStep(database, result);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The byte count is asked after sqlite3_column_text, which may convert the value and so change
  // its length. It also keeps zero bytes inside the text.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void stepToEnd(sqlite3* database, sqlite3_stmt* statement) {
  // For statements that return no rows: a row counts as a failure here too.
  const int result = sqlite3_step(statement);
  if (result != SQLITE_DONE) throw failedStep(database, result);
}

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  // The stamp takes 16 characters and a terminator; it has no colons or slashes, so it fits in a
  // file name.
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &parts);
  return text.data();
}

// Busy and locked mean another connection holds the file: it is not broken, so it is kept.
bool meansUnreadableFile(int code) {
  // Extended result codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
  // is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
}

}  // namespace

void KeyValueStore::CloseDatabase::operator()(sqlite3* database) const { sqlite3_close(database); }

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { open(); }

KeyValueStore::~KeyValueStore() {
  // Runs while database_ is still open, as members are destroyed after this body. A failed save
  // can only be logged here.
  if (!pending_.empty()) save();
}

template <class T>
T KeyValueStore::read(std::string_view key, T defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : defaultValue;
}

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  return read(key, defaultValue);
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const { return read(key, defaultValue); }

std::string KeyValueStore::getString(std::string_view key, std::string defaultValue) const {
  return read(key, std::move(defaultValue));
}

void KeyValueStore::setInt(std::string_view key, std::int32_t value) { write(key, value); }

void KeyValueStore::setFloat(std::string_view key, float value) { write(key, value); }

void KeyValueStore::setString(std::string_view key, std::string value) { write(key, std::move(value)); }

bool KeyValueStore::hasKey(std::string_view key) const { return entries_.contains(key); }

void KeyValueStore::deleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  // Noted before the erase, which would destroy the key found->first refers to. A key in pending_
  // but not in entries_ is what tells writePending to delete the row.
  pending_.insert(found->first);
  entries_.erase(found);
}

void KeyValueStore::write(std::string_view key, Value value) {
  entries_.insert_or_assign(std::string(key), std::move(value));
  // A set, so repeated writes of one key cost one row at the next save, with the latest value.
  pending_.emplace(key);
}

bool KeyValueStore::save() {
  if (pending_.empty()) return true;
  // Memory-only mode: the changes stay pending and readable, but nothing is stored.
  if (!database_) return false;
  if (!writePending()) return false;
  pending_.clear();
  return true;
}

bool KeyValueStore::writePending() {
  sqlite3* database = database_.get();
  try {
    // Takes the write lock up front, so waiting for another connection happens here and not
    // halfway through the changes.
    execute(database, "BEGIN IMMEDIATE");
    const Statement upsert = prepare(
        database, "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    const Statement remove = prepare(database, "DELETE FROM entries WHERE key = ?1");
    for (const std::string& key : pending_) {
      // The map's present state decides, not the history: a key set and then deleted before the
      // save gets a DELETE, which does no harm if the row never existed.
      const auto entry = entries_.find(key);
      sqlite3_stmt* statement = entry == entries_.end() ? remove.get() : upsert.get();
      // A statement that has been stepped must be reset before it takes new bindings; the old ones
      // remain until overwritten below.
      sqlite3_reset(statement);
      bindText(database, statement, 1, key);
      if (entry != entries_.end()) {
        const Value& value = entry->second;
        if (const auto* number = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(statement, 2, *number);
        if (const auto* real = std::get_if<float>(&value)) sqlite3_bind_double(statement, 2, *real);
        if (const auto* text = std::get_if<std::string>(&value)) bindText(database, statement, 2, *text);
      }
      stepToEnd(database, statement);
    }
    execute(database, "COMMIT");
    return true;
  } catch (const StoreFailure& failed) {
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; a ROLLBACK
    // would then be an error. The prepared statements were finalized on leaving the try block.
    if (!sqlite3_get_autocommit(database)) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::error("key-value store " + file_.string() + ": save failed, changes kept for the next save: " +
               failed.message);
    return false;
  }
}

void KeyValueStore::open() {
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string failure;
  const int result = tryOpen(failure);
  if (result == SQLITE_OK) return;
  // A file that is merely busy must not be moved away from the connection using it, so that case
  // goes straight to memory-only mode.
  if (meansUnreadableFile(result)) {
    Log::error("key-value store " + file_.string() + " is unreadable: " + failure);
    moveAside();
    if (tryOpen(failure) == SQLITE_OK) return;
  }
  Log::error("key-value store " + file_.string() + " cannot be opened, values are kept in memory only: " + failure);
}

int KeyValueStore::tryOpen(std::string& failure) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a connection even when opening fails, and it must be closed as well,
  // so it gets its owner before the result is checked.
  database_.reset(opened);
  entries_.clear();
  try {
    if (result != SQLITE_OK) throw failedStep(opened, result);
    // The player's preferences are no one else's; SQLite gives its journal files the same mode.
    std::error_code denied;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 denied);
    // Set before the first statement, so the reads below also wait for a lock instead of failing
    // at once.
    sqlite3_busy_timeout(opened, busyTimeoutMs);
    execute(opened, "PRAGMA synchronous = FULL");
    const Statement check = prepare(opened, "PRAGMA quick_check");
    const int checked = sqlite3_step(check.get());
    // The check answers with a single row "ok" for a sound file, or with rows describing problems,
    // so the first row is enough.
    if (checked != SQLITE_ROW) throw failedStep(opened, checked);
    if (columnText(check.get(), 0) != "ok") {
      // This code passes meansUnreadableFile, so open() moves the file aside and tries again.
      throw StoreFailure{SQLITE_CORRUPT, "integrity check failed"};
    }
    // The value column has no declared type, so SQLite keeps the kind that was bound: a float 2.0
    // comes back as SQLITE_FLOAT, not as an integer, and the switch below restores the right
    // variant.
    execute(opened, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    const Statement rows = prepare(opened, "SELECT key, value FROM entries");
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
      std::string key = columnText(rows.get(), 0);
      switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER:
          entries_.emplace(std::move(key), static_cast<std::int32_t>(sqlite3_column_int(rows.get(), 1)));
          break;
        case SQLITE_FLOAT:
          // Each float is exact as a double, so a value saved by this store returns unchanged.
          entries_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(rows.get(), 1)));
          break;
        default:
          entries_.emplace(std::move(key), columnText(rows.get(), 1));
          break;
      }
    }
    // Ending on anything but SQLITE_DONE means the table was only partly read; failing here keeps
    // a partial set from passing as the whole store.
    if (step != SQLITE_DONE) throw failedStep(opened, step);
    return SQLITE_OK;
  } catch (const StoreFailure& failed) {
    failure = failed.message;
    // By now the statements of the try block are finalized; sqlite3_close would refuse to close
    // with one still open. Closing also has to come before open() renames the file.
    database_.reset();
    entries_.clear();
    return failed.code;
  }
}

void KeyValueStore::moveAside() {
  // Made once, so the database and its companions get the same stamp.
  const std::string suffix = ".corrupt-" + utcStamp();
  // SQLite finds its journal files by the database's name. One left behind could be applied to the
  // fresh database, so they move along and still match: "x.db-wal" becomes
  // "x.db.corrupt-<time>-wal".
  for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
    const std::filesystem::path from = file_.string() + companion;
    std::error_code error;
    if (!std::filesystem::exists(from, error)) continue;
    const std::filesystem::path to = file_.string() + suffix + companion;
    std::filesystem::rename(from, to, error);
    if (error) {
      Log::error("key-value store: cannot move " + from.string() + " aside: " + error.message());
    } else {
      Log::error("key-value store: moved " + from.string() + " to " + to.string() + " and started a fresh store");
    }
  }
}

}  // namespace engine
