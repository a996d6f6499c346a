/*
 * Keeps scheduled notifications in entries_, sorted by due time, and mirrors each change into a
 * SQLite table so that they outlast the process. The constructor opens the table, loads it and
 * marks as delivered what fell due in the meantime; after that deliverDue() has to be called to
 * collect what becomes due. Changes are made in memory first and then written, and without a
 * usable database the writes are skipped while the rest works as before. Completions are posted to
 * the main thread, not called inside the request.
 */
#include "Services/StoredNotifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

namespace services {
namespace {

// How long SQLite keeps retrying when another connection holds a lock before the statement fails
// as busy.
constexpr int busyTimeoutMs = 5000;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Due times are stored as whole milliseconds since the clock's epoch, so anything finer is cut
// off.
std::int64_t toMilliseconds(StoredNotifications::TimePoint time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

StoredNotifications::TimePoint fromMilliseconds(std::int64_t milliseconds) {
  return StoredNotifications::TimePoint(
      std::chrono::duration_cast<StoredNotifications::TimePoint::duration>(std::chrono::milliseconds(milliseconds)));
}

// On an error SQLite leaves the pointer null, so callers get an empty Statement and have to test
// it before stepping.
Statement prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
    engine::Log::error(std::string("notifications: ") + sqlite3_errmsg(database));
  }
  return Statement(statement);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not live until the statement
// runs.
void bind(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bind(sqlite3_stmt* statement, int index, std::int64_t number) { sqlite3_bind_int64(statement, index, number); }

// A NULL column becomes an empty string. The text is fetched before its length, since fetching it
// may convert the value and change the byte count.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs one statement with its parameters bound in order; a failure is logged and the change
// stays in memory only.
template <class... Values>
void run(sqlite3* database, const char* sql, const Values&... values) {
  // No database means memory-only operation, which open() has already logged, so this is not
  // reported again.
  if (!database) return;
  const Statement statement = prepare(database, sql);
  if (!statement) return;
  // SQLite numbers parameters from 1, hence the increment before each bind; the fold runs left to
  // right, so the values must be passed in the order of the question marks.
  int index = 0;
  (bind(statement.get(), ++index, values), ...);
  if (sqlite3_step(statement.get()) != SQLITE_DONE) {
    engine::Log::error(std::string("notifications: not stored: ") + sqlite3_errmsg(database));
  }
}

std::string describe(const LocalNotifications::Notification& notification) {
  return notification.identifier + " \"" + notification.title + "\" \"" + notification.body + "\"";
}

}  // namespace

// sqlite3_close refuses to close a connection with unfinished statements. Statements here are
// local to the function that prepares them, so they are finalized before the connection goes.
void StoredNotifications::CloseDatabase::operator()(sqlite3* database) const { sqlite3_close(database); }

// The order matters: load() needs the open database, and deliverOverdue() works on the loaded
// entries.
StoredNotifications::StoredNotifications(const std::filesystem::path& storeFile, Clock clock)
    : clock_(std::move(clock)) {
  open(storeFile);
  load();
  deliverOverdue();
}

StoredNotifications::~StoredNotifications() = default;

void StoredNotifications::open(const std::filesystem::path& storeFile) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(storeFile.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a connection even when opening fails, so it is owned before the result is
  // checked and gets closed either way.
  database_.reset(opened);
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(opened, busyTimeoutMs);
    // A write-ahead log commits without waiting for the disk each time and still survives a
    // crash of the game.
    const int created = sqlite3_exec(opened,
                                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                                     "CREATE TABLE IF NOT EXISTS notifications (identifier TEXT PRIMARY KEY, "
                                     "title TEXT NOT NULL, body TEXT NOT NULL, due_time INTEGER NOT NULL, "
                                     "interval_seconds INTEGER NOT NULL, delivered INTEGER NOT NULL)",
                                     nullptr, nullptr, nullptr);
    if (created == SQLITE_OK) return;
  }
  // The message belongs to the connection, so it has to be read before the reset below closes it.
  // When there is no connection, the text comes from the result code.
  engine::Log::error("notifications: " + storeFile.string() + " cannot be used (" +
                     (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(result)) +
                     "); notifications are kept in memory only");
  database_.reset();
}

void StoredNotifications::load() {
  if (!database_) return;
  const Statement statement = prepare(
      database_.get(), "SELECT identifier, title, body, due_time, interval_seconds, delivered FROM notifications");
  if (!statement) return;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    Entry entry;
    entry.notification.identifier = columnText(statement.get(), 0);
    entry.notification.title = columnText(statement.get(), 1);
    entry.notification.body = columnText(statement.get(), 2);
    entry.dueAt = fromMilliseconds(sqlite3_column_int64(statement.get(), 3));
    // This is the interval asked for when the notification was scheduled, not the time left; dueAt
    // alone decides when it is delivered.
    entry.notification.secondsFromNow = sqlite3_column_int(statement.get(), 4);
    entry.delivered = sqlite3_column_int(statement.get(), 5) != 0;
    entries_.push_back(std::move(entry));
  }
  // The query sets no order, so the sort is what puts the entries in due order.
  sortByDueTime();
}

// Marks what fell due before this start as delivered without returning it, so deliverDue() will
// not hand it out later. The entries stay in the list until removeAllDelivered() or until their
// identifier is scheduled again.
void StoredNotifications::deliverOverdue() {
  const TimePoint now = clock_();
  for (Entry& entry : entries_) {
    if (entry.delivered || entry.dueAt > now) continue;
    entry.delivered = true;
    markDelivered(entry.notification.identifier);
    engine::Log::info("notification delivered while the game was closed: " + describe(entry.notification));
  }
}

// Ignores the requested options and grants permission each time.
void StoredNotifications::requestAuthorization(int, bool, AuthorizationCompletion completion) {
  engine::MainThread::post([completion = std::move(completion)] {
    if (completion) completion(true, "");
  });
}

void StoredNotifications::getSettings(SettingsCompletion completion) {
  engine::MainThread::post([completion = std::move(completion)] {
    if (completion) completion(Settings{true});
  });
}

void StoredNotifications::schedule(const Notification& notification, ScheduleCompletion completion) {
  // A repeating trigger has no use in this game, so the stand-in does not keep one.
  const bool accepted = !notification.repeats;
  if (accepted) {
    // Scheduling an identifier again replaces its earlier entry, delivered or not, just as the
    // primary key does in the table.
    std::erase_if(entries_, [&](const Entry& entry) { return entry.notification.identifier == notification.identifier; });
    // At 12:00:00 with 90 seconds from now, the entry falls due at 12:01:30.
    const Entry entry{notification, clock_() + std::chrono::seconds(notification.secondsFromNow), false};
    entries_.push_back(entry);
    sortByDueTime();
    // Uses the local copy, because sorting may have moved the entry just added to another place in
    // the list.
    store(entry);
  } else {
    engine::Log::error("notifications: repeating notification " + notification.identifier + " refused");
  }
  // The answer tells whether the notification was taken, not whether it reached the disk; a failed
  // write is only logged.
  engine::MainThread::post([completion = std::move(completion), accepted] {
    if (completion) completion(accepted);
  });
}

// Leaves a delivered notification with this identifier alone, as does the condition in erase();
// the two have to match or the table and the list drift apart.
void StoredNotifications::cancel(const std::string& identifier) {
  const auto scheduled = [&](const Entry& entry) {
    return !entry.delivered && entry.notification.identifier == identifier;
  };
  if (std::erase_if(entries_, scheduled) > 0) erase(identifier);
}

void StoredNotifications::removeAllDelivered() {
  // The table is touched only when an entry really went, which saves a write on an empty call.
  if (std::erase_if(entries_, [](const Entry& entry) { return entry.delivered; }) > 0) eraseDelivered();
}

// Returns copies of the entries that became due, earliest first because the list is sorted. An
// entry due exactly now counts, and the delivered mark keeps it out of the next call.
std::vector<StoredNotifications::Entry> StoredNotifications::deliverDue() {
  std::vector<Entry> delivered;
  const TimePoint now = clock_();
  for (Entry& entry : entries_) {
    if (entry.delivered || entry.dueAt > now) continue;
    entry.delivered = true;
    markDelivered(entry.notification.identifier);
    engine::Log::info("notification delivered: " + describe(entry.notification));
    delivered.push_back(entry);
  }
  return delivered;
}

// Writes delivered as a fixed 0, so this suits newly scheduled entries only; markDelivered() sets
// it to 1 later.
void StoredNotifications::store(const Entry& entry) {
  run(database_.get(),
      "INSERT OR REPLACE INTO notifications (identifier, title, body, due_time, interval_seconds, delivered) "
      "VALUES (?, ?, ?, ?, ?, 0)",
      entry.notification.identifier, entry.notification.title, entry.notification.body, toMilliseconds(entry.dueAt),
      static_cast<std::int64_t>(entry.notification.secondsFromNow));
}

void StoredNotifications::erase(const std::string& identifier) {
  run(database_.get(), "DELETE FROM notifications WHERE identifier = ? AND delivered = 0", identifier);
}

void StoredNotifications::eraseDelivered() { run(database_.get(), "DELETE FROM notifications WHERE delivered = 1"); }

void StoredNotifications::markDelivered(const std::string& identifier) {
  run(database_.get(), "UPDATE notifications SET delivered = 1 WHERE identifier = ?", identifier);
}

// A stable sort, so notifications with the same due time keep their order relative to each other.
void StoredNotifications::sortByDueTime() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& left, const Entry& right) { return left.dueAt < right.dueAt; });
}

}  // namespace services
