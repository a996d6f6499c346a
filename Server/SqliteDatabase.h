#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "Shared/Sqlite/Connection.h"
#include "Shared/Sqlite/Error.h"
#include "Shared/Sqlite/Statement.h"

namespace server {

using SqliteStatement = sqlite::Statement;
using SqliteError = sqlite::Error;

// The backend's connection to its database: a write-ahead log, foreign keys enforced, and read
// transactions that refuse to write.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);

  // Runs fixed SQL text (schema, transaction control); never text built from input.
  void execute(std::string_view sql) { connection_.execute(sql); }
  // Throws WriteInReadTransaction for a statement that writes while a read transaction is open.
  SqliteStatement prepare(std::string_view sql);
  std::int64_t lastInsertId() const { return connection_.lastInsertId(); }

  // A read transaction takes no write lock: it sees the database as it was at its first read
  // and may not write.
  void beginRead();
  // Takes the write lock at once, so the transaction cannot fail later on a newer snapshot.
  void beginWrite();
  void commit();
  void rollback();

  // See sqlite::Connection: the log is copied into the database by whoever calls `checkpoint`.
  void handOffCheckpoints(int pages, std::function<void()> due) {
    connection_.handOffCheckpoints(pages, std::move(due));
  }
  void checkpoint() { connection_.checkpoint(); }

 private:
  void endTransaction(std::string_view sql);

  sqlite::Connection connection_;
  bool reading_ = false;
};

}  // namespace server
