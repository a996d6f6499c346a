/*
 * Lends a cached or freshly prepared SQLite statement to a caller and returns it to the cache at
 * the end. Callers bind, step until false, and read columns only while a row is current. SQLite
 * failures in preparing, binding and stepping go through check, which throws Error. The cache is
 * held by pointer, so it must outlive the statements that use it.
 */
#include "Shared/Sqlite/Statement.h"

#include <utility>

#include "Shared/Sqlite/Error.h"

namespace sqlite {

Statement::Statement(sqlite3* database, std::string_view sql, StatementCache& cache)
    : database_(database), cache_(&cache), sql_(sql), statement_(cache.take(sql)) {
  if (statement_) return;
  sqlite3_stmt* prepared = nullptr;
  const int result = sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
  // Owned before the check, so a throw from here leaves no raw handle behind.
  statement_.reset(prepared);
  check(result);
}

Statement::Statement(Statement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      cache_(std::exchange(other.cache_, nullptr)),
      sql_(std::move(other.sql_)),
      statement_(std::move(other.statement_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    giveBack();
    database_ = std::exchange(other.database_, nullptr);
    cache_ = std::exchange(other.cache_, nullptr);
    sql_ = std::move(other.sql_);
    statement_ = std::move(other.statement_);
  }
  return *this;
}

Statement::~Statement() { giveBack(); }

void Statement::giveBack() {
  // A moved-from statement has no handle, so its destructor stops here and never touches the
  // nulled cache pointer.
  if (!statement_) return;
  // The result of reset repeats the last step's error, which its caller has already seen.
  sqlite3_reset(statement_.get());
  // Reset keeps bound values; without this the next user of the same SQL would inherit them.
  sqlite3_clear_bindings(statement_.get());
  cache_->giveBack(std::move(sql_), std::move(statement_));
}

Statement& Statement::bind(int parameter, std::int64_t value) {
  check(sqlite3_bind_int64(statement_.get(), parameter, value));
  return *this;
}

Statement& Statement::bind(int parameter, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need only live through this call.
  check(sqlite3_bind_text(statement_.get(), parameter, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bindReal(int parameter, double value) {
  check(sqlite3_bind_double(statement_.get(), parameter, value));
  return *this;
}

Statement& Statement::bindNull(int parameter) {
  check(sqlite3_bind_null(statement_.get(), parameter));
  return *this;
}

bool Statement::step() {
  const int result = sqlite3_step(statement_.get());
  // SQLITE_ROW and SQLITE_DONE are successes other than SQLITE_OK, so they must be sorted out
  // before check, which would throw on them.
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  check(result);
  return false;
}

void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(statement_.get(), column); }

double Statement::columnDouble(int column) const { return sqlite3_column_double(statement_.get(), column); }

std::string Statement::columnText(int column) const {
  const auto* text = sqlite3_column_text(statement_.get(), column);
  if (text == nullptr) return {};
  // The byte count is asked for after the text, since that call may convert the value; using it
  // keeps embedded zero bytes.
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

Statement::Type Statement::columnType(int column) const {
  switch (sqlite3_column_type(statement_.get(), column)) {
    case SQLITE_INTEGER:
      return Type::integer;
    case SQLITE_FLOAT:
      return Type::real;
    case SQLITE_TEXT:
      return Type::text;
    case SQLITE_BLOB:
      return Type::blob;
    default:
      return Type::null;
  }
}

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }

bool Statement::readOnly() const { return sqlite3_stmt_readonly(statement_.get()) != 0; }

void Statement::check(int result) const {
  if (result != SQLITE_OK) throw Error(result, sqlite3_errmsg(database_));
}

}  // namespace sqlite
