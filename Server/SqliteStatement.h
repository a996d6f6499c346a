#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Server/SqliteStatementCache.h"

namespace server {

// A prepared statement. Values only ever reach SQL through the bind calls. Taken from the
// connection's cache when an idle one of the same text is there, and given back to it reset
// on destruction, so that it holds no read snapshot open.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* database, std::string_view sql, SqliteStatementCache& cache);
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Parameters are numbered from 1, as in SQL.
  SqliteStatement& bind(int parameter, std::int64_t value);
  SqliteStatement& bind(int parameter, std::string_view value);
  SqliteStatement& bindNull(int parameter);

  // Advances to the next row; false once the statement is done.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;
  bool columnIsNull(int column) const;
  // True when the statement cannot change the database.
  bool readOnly() const;

 private:
  void check(int result) const;
  void giveBack();

  sqlite3* database_ = nullptr;
  SqliteStatementCache* cache_ = nullptr;
  std::string sql_;
  SqliteStatementHandle statement_;
};

}  // namespace server
