#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "Shared/Sqlite/Statement.h"
#include "Shared/Sqlite/StatementCache.h"

namespace sqlite {

// One connection to a database file, created when missing. The file is readable and writable
// by its owner only (SQLite gives its journal files the same mode): what the stores keep is
// the player's or the accounts' and no one else's. Waits up to `busyTimeoutMs` for a lock held
// by another connection instead of failing at once. Every failure throws Error.
class Connection {
 public:
  static constexpr int busyTimeoutMs = 5000;

  explicit Connection(const std::filesystem::path& file);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs fixed SQL text (schema, settings, transaction control); never text built from input.
  void execute(std::string_view sql);
  Statement prepare(std::string_view sql);
  std::int64_t lastInsertId() const;
  // True between a BEGIN and its COMMIT or ROLLBACK, and after a failure that left it open.
  bool inTransaction() const;

  // This connection no longer copies the log into the database itself after a commit: it calls
  // `due` once the log holds `pages` pages or more, for another thread to call `checkpoint`.
  void handOffCheckpoints(int pages, std::function<void()> due);
  // Copies the log into the database as far as no reader still needs it; waits for no one.
  void checkpoint();

 private:
  struct Close {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
  };

  static int committed(void* self, sqlite3* database, const char* name, int pages);

  std::unique_ptr<sqlite3, Close> database_;
  // Declared after the handle, so that its statements are finalized before the handle closes.
  StatementCache statements_;
  int checkpointPages_ = 0;
  std::function<void()> checkpointDue_;
};

}  // namespace sqlite
