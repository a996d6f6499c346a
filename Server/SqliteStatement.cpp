/*
 * Wraps one prepared statement from preparation or cache to its return there. Values are bound,
 * step moves through the rows, and the column calls read the current one. SQLite failures in
 * preparing, binding or stepping become SqliteError through check, and destruction or reassignment
 * gives the statement back.
 */
#include "Server/SqliteStatement.h"

#include <utility>

#include "Server/SqliteError.h"

namespace server {

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql, SqliteStatementCache& cache)
    : database_(database), cache_(&cache), sql_(sql), statement_(cache.take(sql)) {
  // A cached statement was reset and cleared when given back, so it is ready to bind.
  if (statement_) return;
  sqlite3_stmt* prepared = nullptr;
  // The length is passed along, so the view needs no terminating zero. Only the first statement of
  // the text is compiled.
  const int result = sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
  statement_.reset(prepared);
  check(result);
}

// The source is left without a handle, which makes its giveBack do nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      cache_(std::exchange(other.cache_, nullptr)),
      sql_(std::move(other.sql_)),
      statement_(std::move(other.statement_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // The statement held so far must go back while cache_ and sql_ still belong to it.
    giveBack();
    database_ = std::exchange(other.database_, nullptr);
    cache_ = std::exchange(other.cache_, nullptr);
    sql_ = std::move(other.sql_);
    statement_ = std::move(other.statement_);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { giveBack(); }

void SqliteStatement::giveBack() {
  if (!statement_) return;
  // The result of reset repeats the last step's error, which its caller has already seen.
  sqlite3_reset(statement_.get());
  // A reset keeps the bound values; without this the next user would inherit those it did not bind
  // itself.
  sqlite3_clear_bindings(statement_.get());
  cache_->giveBack(std::move(sql_), std::move(statement_));
}

SqliteStatement& SqliteStatement::bind(int parameter, std::int64_t value) {
  check(sqlite3_bind_int64(statement_.get(), parameter, value));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
  check(sqlite3_bind_text(statement_.get(), parameter, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::bindNull(int parameter) {
  check(sqlite3_bind_null(statement_.get(), parameter));
  return *this;
}

bool SqliteStatement::step() {
  const int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  check(result);
  // Not reached in practice: check throws for codes other than SQLITE_OK, which sqlite3_step does
  // not return.
  return false;
}

void SqliteStatement::run() {
  while (step()) {
  }
}

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(statement_.get(), column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(statement_.get(), column); }

// The text is fetched before its byte count, because the fetch may convert the value. NULL reads
// as an empty string; columnIsNull tells the two apart.
std::string SqliteStatement::columnText(int column) const {
  const auto* text = sqlite3_column_text(statement_.get(), column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

// Ask before reading the column as another type: SQLite leaves the reported type undefined after a
// conversion.
bool SqliteStatement::columnIsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }

bool SqliteStatement::readOnly() const { return sqlite3_stmt_readonly(statement_.get()) != 0; }

void SqliteStatement::check(int result) const {
  // The message is that of the connection's latest call, so check must directly follow the call it
  // judges.
  if (result != SQLITE_OK) throw SqliteError(result, sqlite3_errmsg(database_));
}

}  // namespace server
