/*
 * Owns one SQLite connection: it opens and configures it, hands out statements through a cache,
 * and runs transactions and log checkpoints. A read transaction raises reading_, which makes
 * prepare refuse writing statements until commit or rollback lowers it. Once checkpoints are
 * handed off, each commit reports the log's size through a hook.
 */
#include "Server/SqliteDatabase.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "Server/SqliteError.h"
#include "Server/WriteInReadTransaction.h"

namespace server {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  const int result = sqlite3_open_v2(file.c_str(), &database_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (result == SQLITE_OK) {
    // Accounts and their balances are for the owner only; SQLite gives its journal files the same mode.
    std::error_code denied;
    // Done before WAL mode is switched on below, so the journal files are created with the mode
    // already set.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 denied);
  }
  if (result != SQLITE_OK) {
    // The message is copied before the close, since it belongs to the connection. A throwing
    // constructor runs no destructor, so the handle has to be closed here.
    const std::string message = database_ != nullptr ? sqlite3_errmsg(database_) : sqlite3_errstr(result);
    sqlite3_close(database_);
    database_ = nullptr;
    throw SqliteError(result, "cannot open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(database_, busyTimeoutMs);
  execute("PRAGMA journal_mode = WAL");
  execute("PRAGMA synchronous = NORMAL");
  execute("PRAGMA foreign_keys = ON");
}

SqliteDatabase::~SqliteDatabase() {
  // SQLite refuses to close a connection with unfinalized statements, and the cache member would
  // be destroyed only after this body.
  statements_.clear();
  sqlite3_close(database_);
}

void SqliteDatabase::execute(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  const int result = sqlite3_exec(database_, text.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) {
    const std::string message = error != nullptr ? error : sqlite3_errmsg(database_);
    sqlite3_free(error);
    throw SqliteError(result, message);
  }
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
  SqliteStatement statement(database_, sql, statements_);
  // Only prepare makes this test; SQL given to execute passes without it.
  if (reading_ && !statement.readOnly()) throw WriteInReadTransaction();
  return statement;
}

std::int64_t SqliteDatabase::lastInsertId() const { return sqlite3_last_insert_rowid(database_); }

void SqliteDatabase::beginRead() {
  prepare("BEGIN DEFERRED").run();
  // Set after BEGIN has succeeded, so a failed start leaves writes allowed.
  reading_ = true;
}

void SqliteDatabase::beginWrite() { prepare("BEGIN IMMEDIATE").run(); }

void SqliteDatabase::commit() { endTransaction("COMMIT"); }

void SqliteDatabase::rollback() { endTransaction("ROLLBACK"); }

void SqliteDatabase::handOffCheckpoints(int pages, std::function<void()> due) {
  checkpointPages_ = pages;
  checkpointDue_ = std::move(due);
  // Installing a hook replaces SQLite's automatic checkpoint. The hook keeps this pointer, so both
  // fields are set first.
  sqlite3_wal_hook(database_, &SqliteDatabase::committed, this);
}

int SqliteDatabase::committed(void* self, sqlite3*, const char*, int pages) {
  const auto& database = *static_cast<SqliteDatabase*>(self);
  // With a limit of 1000, a commit that leaves 999 pages is quiet, but those leaving 1000 and 1001
  // both call.
  if (pages >= database.checkpointPages_) database.checkpointDue_();
  return SQLITE_OK;
}

void SqliteDatabase::checkpoint() {
  // Passive mode also succeeds when readers keep part of the log from being copied.
  const int result = sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (result != SQLITE_OK) throw SqliteError(result, sqlite3_errmsg(database_));
}

void SqliteDatabase::endTransaction(std::string_view sql) {
  reading_ = false;
  prepare(sql).run();
}

}  // namespace server
