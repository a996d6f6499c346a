#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "Server/SqliteStatement.h"
#include "Server/SqliteStatementCache.h"

namespace server {

// One connection to a database file, created when missing. Waits up to `busyTimeoutMs` for a
// lock held by another connection instead of failing at once.
class SqliteDatabase {
 public:
  static constexpr int busyTimeoutMs = 5000;

  explicit SqliteDatabase(const std::filesystem::path& file);
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Runs fixed SQL text (schema, transaction control); never text built from input.
  void execute(std::string_view sql);
  // Throws WriteInReadTransaction for a statement that writes while a read transaction is open.
  SqliteStatement prepare(std::string_view sql);
  std::int64_t lastInsertId() const;

  // A read transaction takes no write lock: it sees the database as it was at its first read
  // and may not write.
  void beginRead();
  // Takes the write lock at once, so the transaction cannot fail later on a newer snapshot.
  void beginWrite();
  void commit();
  void rollback();

  // This connection no longer copies the log into the database itself after a commit: it calls
  // `due` once the log holds `pages` pages or more, for another thread to call `checkpoint`.
  void handOffCheckpoints(int pages, std::function<void()> due);
  // Copies the log into the database as far as no reader still needs it; waits for no one.
  void checkpoint();

 private:
  static int committed(void* self, sqlite3* database, const char* name, int pages);
  void endTransaction(std::string_view sql);

  sqlite3* database_ = nullptr;
  SqliteStatementCache statements_;
  bool reading_ = false;
  int checkpointPages_ = 0;
  std::function<void()> checkpointDue_;
};

}  // namespace server
