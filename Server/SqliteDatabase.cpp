/*
 * Keeps a flag from beginRead until the transaction ends, by which prepare turns down writing
 * statements.
 */
#include "Server/SqliteDatabase.h"

#include "Server/WriteInReadTransaction.h"

namespace server {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : connection_(file) {
  execute("PRAGMA journal_mode = WAL");
  execute("PRAGMA synchronous = NORMAL");
  // SQLite leaves foreign keys unenforced by default, and the setting holds per connection.
  execute("PRAGMA foreign_keys = ON");
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
  SqliteStatement statement = connection_.prepare(sql);
  if (reading_ && !statement.readOnly()) throw WriteInReadTransaction();
  return statement;
}

void SqliteDatabase::beginRead() {
  prepare("BEGIN DEFERRED").run();
  reading_ = true;
}

void SqliteDatabase::beginWrite() { prepare("BEGIN IMMEDIATE").run(); }

void SqliteDatabase::commit() { endTransaction("COMMIT"); }

void SqliteDatabase::rollback() { endTransaction("ROLLBACK"); }

void SqliteDatabase::endTransaction(std::string_view sql) {
  // Cleared first, so that a COMMIT that fails does not leave later statements barred from
  // writing.
  reading_ = false;
  prepare(sql).run();
}

}  // namespace server
