#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "Server/SqliteStatement.h"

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
  SqliteStatement prepare(std::string_view sql);
  std::int64_t lastInsertId() const;

 private:
  sqlite3* database_ = nullptr;
};

}  // namespace server
