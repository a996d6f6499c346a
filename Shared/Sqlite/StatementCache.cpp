/*
 * Taking a statement removes it from the idle map, so two live users of one SQL text hold separate
 * handles, and both can come back.
 */
#include "Shared/Sqlite/StatementCache.h"

#include <utility>

namespace sqlite {

StatementHandle StatementCache::take(std::string_view sql) {
  const auto found = idle_.find(sql);
  if (found == idle_.end()) return nullptr;
  StatementHandle statement = std::move(found->second);
  idle_.erase(found);
  return statement;
}

void StatementCache::giveBack(std::string sql, StatementHandle statement) {
  idle_.emplace(std::move(sql), std::move(statement));
}

void StatementCache::clear() { idle_.clear(); }

}  // namespace sqlite
