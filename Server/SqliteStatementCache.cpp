/*
 * Lends statements out by removing them, so one is never shared; a multimap lets several of the
 * same text lie idle.
 */
#include "Server/SqliteStatementCache.h"

#include <utility>

namespace server {

SqliteStatementHandle SqliteStatementCache::take(std::string_view sql) {
  const auto found = idle_.find(sql);
  if (found == idle_.end()) return nullptr;
  // Moved out first, since erasing the entry would finalize it.
  SqliteStatementHandle statement = std::move(found->second);
  idle_.erase(found);
  return statement;
}

void SqliteStatementCache::giveBack(std::string sql, SqliteStatementHandle statement) {
  idle_.emplace(std::move(sql), std::move(statement));
}

void SqliteStatementCache::clear() { idle_.clear(); }

}  // namespace server
