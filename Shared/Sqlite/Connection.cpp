/*
 * Wraps one SQLite handle, which the constructor opens and the other methods work on, with failing
 * result codes thrown as Error. Prepared statements go through the connection's shared cache. Once
 * handOffCheckpoints has run, a commit to the write-ahead log only signals through committed; the
 * copying waits for checkpoint.
 */
#include "Shared/Sqlite/Connection.h"

#include <string>
#include <system_error>
#include <utility>

#include "Shared/Sqlite/Error.h"

namespace sqlite {

Connection::Connection(const std::filesystem::path& file) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &opened,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // Owned before the check, since SQLite usually hands back a handle even when opening fails, and
  // it must still be closed.
  database_.reset(opened);
  if (result != SQLITE_OK) {
    throw Error(result, "cannot open " + file.string() + ": " +
                            (opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(result)));
  }
  std::error_code denied;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               denied);
  sqlite3_busy_timeout(opened, busyTimeoutMs);
}

void Connection::execute(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  const int result = sqlite3_exec(database_.get(), text.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) {
    // Copied first, because sqlite3_free releases the text that error points to.
    const std::string message = error != nullptr ? error : sqlite3_errmsg(database_.get());
    sqlite3_free(error);
    throw Error(result, message);
  }
}

Statement Connection::prepare(std::string_view sql) { return Statement(database_.get(), sql, statements_); }

std::int64_t Connection::lastInsertId() const { return sqlite3_last_insert_rowid(database_.get()); }

bool Connection::inTransaction() const { return sqlite3_get_autocommit(database_.get()) == 0; }

void Connection::handOffCheckpoints(int pages, std::function<void()> due) {
  checkpointPages_ = pages;
  checkpointDue_ = std::move(due);
  // SQLite's automatic checkpoint is itself such a hook, so this one replaces it.
  sqlite3_wal_hook(database_.get(), &Connection::committed, this);
}

int Connection::committed(void* self, sqlite3*, const char*, int pages) {
  const auto& connection = *static_cast<Connection*>(self);
  // The count covers the whole log: with a threshold of 1000, a commit leaving 999 pages stays
  // silent, one leaving 1000 signals.
  if (pages >= connection.checkpointPages_) connection.checkpointDue_();
  return SQLITE_OK;
}

void Connection::checkpoint() {
  const int result =
      sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (result != SQLITE_OK) throw Error(result, sqlite3_errmsg(database_.get()));
}

}  // namespace sqlite
