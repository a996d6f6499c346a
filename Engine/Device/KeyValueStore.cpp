/*
 * Keeps all entries in a map that answers every read, with an SQLite table behind it. Opening
 * checks the file and loads the table; after that, setters and deleteKey change the map and note
 * the key in pending_, and save() writes the noted keys in one transaction. pending_ holds keys,
 * not values, so a save writes whatever the map holds at that moment. Without a database the map
 * still works, but save() returns false while changes are pending.
 */
#include "Engine/Device/KeyValueStore.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"
#include "Shared/Sqlite/Connection.h"
#include "Shared/Sqlite/Error.h"
#include "Shared/Sqlite/Statement.h"

namespace engine {
namespace {

constexpr std::string_view upsertSql =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// A variant holds one alternative, so one of the three branches binds. The value column is
// declared without a type, so SQLite stores what is bound as it is: a float 2.0 stays a real and
// is read back as a float, not as an integer.
void bindValue(sqlite::Statement& statement, int parameter, const std::variant<std::int32_t, float, std::string>& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) statement.bind(parameter, std::int64_t{*number});
  if (const auto* real = std::get_if<float>(&value)) statement.bindReal(parameter, *real);
  if (const auto* text = std::get_if<std::string>(&value)) statement.bind(parameter, *text);
}

// Uses no colons or spaces, so the stamp can be part of a file name; its 16 characters and the
// terminator fit the buffer.
std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &parts);
  return text.data();
}

// Busy and locked mean another connection holds the file: it is not broken, so it is kept.
bool meansUnreadableFile(const sqlite::Error& failure) {
  // Running out of memory says nothing about the file either, so it does not cause a move.
  return !failure.busy() && failure.primaryCode() != SQLITE_NOMEM;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { open(); }

KeyValueStore::~KeyValueStore() {
  if (!pending_.empty()) save();
}

template <class T>
T KeyValueStore::read(std::string_view key, T defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  // Null when the entry holds another kind: after setInt, getFloat of the same key gives its
  // default, without conversion.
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
  // Must come before the erase, since found->first lives in the map node that the erase frees.
  pending_.insert(found->first);
  entries_.erase(found);
}

void KeyValueStore::write(std::string_view key, Value value) {
  // Replaces the kind as well as the value, so a key never holds two kinds at once.
  entries_.insert_or_assign(std::string(key), std::move(value));
  pending_.emplace(key);
}

bool KeyValueStore::save() {
  if (pending_.empty()) return true;
  if (!database_) return false;
  if (!writePending()) return false;
  // Reached only after a successful commit; the earlier returns leave the keys noted, so the next
  // save tries them again.
  pending_.clear();
  return true;
}

bool KeyValueStore::writePending() {
  try {
    // Takes the write lock at the start, so a competing writer makes the save fail here and not
    // halfway through the keys.
    database_->execute("BEGIN IMMEDIATE");
    for (const std::string& key : pending_) {
      const auto entry = entries_.find(key);
      // A noted key that is gone from the map was deleted. If it was also set since the last save,
      // the table may have no such row, and the DELETE then changes nothing.
      if (entry == entries_.end()) {
        database_->prepare("DELETE FROM entries WHERE key = ?1").bind(1, key).run();
        continue;
      }
      sqlite::Statement upsert = database_->prepare(upsertSql);
      upsert.bind(1, key);
      bindValue(upsert, 2, entry->second);
      upsert.run();
    }
    database_->execute("COMMIT");
    return true;
  } catch (const sqlite::Error& failed) {
    rollBack();
    Log::error("key-value store " + file_.string() + ": save failed, changes kept for the next save: " +
               failed.what());
    return false;
  }
}

void KeyValueStore::rollBack() {
  // There is nothing to undo when BEGIN itself failed or SQLite has already rolled back on a
  // serious error; a ROLLBACK would then be an error of its own.
  if (!database_->inTransaction()) return;
  try {
    database_->execute("ROLLBACK");
  } catch (const sqlite::Error& failed) {
    Log::error("key-value store " + file_.string() + ": rollback failed: " + failed.what());
  }
}

void KeyValueStore::open() {
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::optional<sqlite::Error> failure = tryOpen();
  if (!failure) return;
  // One retry on a fresh file. A busy or locked database skips this, keeps its file and leaves the
  // store in memory only.
  if (meansUnreadableFile(*failure)) {
    Log::error("key-value store " + file_.string() + " is unreadable: " + failure->what());
    moveAside();
    failure = tryOpen();
    if (!failure) return;
  }
  Log::error("key-value store " + file_.string() + " cannot be opened, values are kept in memory only: " +
             failure->what());
}

std::optional<sqlite::Error> KeyValueStore::tryOpen() {
  entries_.clear();
  try {
    database_ = std::make_unique<sqlite::Connection>(file_);
    database_->execute("PRAGMA synchronous = FULL");
    {
      sqlite::Statement check = database_->prepare("PRAGMA quick_check");
      // A sound database answers with the single row "ok"; otherwise the rows describe problems.
      // Throwing here sends a failed check through the same catch as SQLite's own errors, and its
      // corrupt code makes open() move the file aside.
      if (!check.step() || check.columnText(0) != "ok") throw sqlite::Error(SQLITE_CORRUPT, "integrity check failed");
    }
    database_->execute("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    readEntries();
    return std::nullopt;
  } catch (const sqlite::Error& failed) {
    // Drops the connection before open() renames the files, and discards entries that were read
    // before the failure.
    database_.reset();
    entries_.clear();
    return failed;
  }
}

void KeyValueStore::readEntries() {
  sqlite::Statement rows = database_->prepare("SELECT key, value FROM entries");
  while (rows.step()) {
    std::string key = rows.columnText(0);
    switch (rows.columnType(1)) {
      case sqlite::Statement::Type::integer:
        // The column is 64 bits wide, but setInt stores only 32-bit values, so those come back
        // unchanged.
        entries_.emplace(std::move(key), static_cast<std::int32_t>(rows.columnInt(1)));
        break;
      case sqlite::Statement::Type::real:
        entries_.emplace(std::move(key), static_cast<float>(rows.columnDouble(1)));
        break;
      default:
        entries_.emplace(std::move(key), rows.columnText(1));
        break;
    }
  }
}

void KeyValueStore::moveAside() {
  const std::string suffix = ".corrupt-" + utcStamp();
  // SQLite's side files must move too, or a leftover journal could be applied to the fresh
  // database. The suffix goes before the companion part, as in "name.corrupt-<time>-wal", so the
  // moved files still match each other by name.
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
