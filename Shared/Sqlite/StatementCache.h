#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sqlite {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The idle prepared statements of one connection, by their SQL text, so a call that runs the
// same SQL again does not parse and plan it again.
class StatementCache {
 public:
  // An idle statement of that text, or nothing.
  StatementHandle take(std::string_view sql);
  // Takes a statement that is reset and has no bindings left.
  void giveBack(std::string sql, StatementHandle statement);
  void clear();

 private:
  std::multimap<std::string, StatementHandle, std::less<>> idle_;
};

}  // namespace sqlite
