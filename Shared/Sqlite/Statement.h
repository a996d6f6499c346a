#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Shared/Sqlite/StatementCache.h"

namespace sqlite {

// A prepared statement. Values only ever reach SQL through the bind calls. Taken from the
// connection's cache when an idle one of the same text is there, and given back to it reset
// on destruction, so that it holds no read snapshot open.
class Statement {
 public:
  // What a column of the current row holds.
  enum class Type { integer, real, text, blob, null };

  Statement(sqlite3* database, std::string_view sql, StatementCache& cache);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters are numbered from 1, as in SQL.
  Statement& bind(int parameter, std::int64_t value);
  Statement& bind(int parameter, std::string_view value);
  Statement& bindReal(int parameter, double value);
  Statement& bindNull(int parameter);

  // Advances to the next row; false once the statement is done.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;
  Type columnType(int column) const;
  bool columnIsNull(int column) const;
  // True when the statement cannot change the database.
  bool readOnly() const;

 private:
  void check(int result) const;
  void giveBack();

  sqlite3* database_ = nullptr;
  StatementCache* cache_ = nullptr;
  std::string sql_;
  StatementHandle statement_;
};

}  // namespace sqlite
