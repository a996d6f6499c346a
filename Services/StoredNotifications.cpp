/*
 * Keeps notifications in a list sorted by due time and mirrors each change into an SQLite table,
 * so they outlast the process. The constructor opens the file, loads the rows and marks what fell
 * due in the meantime; after that, deliverDue() has to be called regularly, because no timer runs
 * here. Changes go to entries_ first and to the database second, and a null database_ means that
 * memory is all there is. Completions are posted to the main thread instead of being called in
 * place.
 */
#include "Services/StoredNotifications.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Shared/Sqlite/Connection.h"
#include "Shared/Sqlite/Error.h"
#include "Shared/Sqlite/Statement.h"

namespace services {
namespace {

std::int64_t toMilliseconds(StoredNotifications::TimePoint time) {
  // Anything finer than a millisecond is dropped, so a due time read back can be slightly earlier
  // than the one scheduled.
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

StoredNotifications::TimePoint fromMilliseconds(std::int64_t milliseconds) {
  return StoredNotifications::TimePoint(
      std::chrono::duration_cast<StoredNotifications::TimePoint::duration>(std::chrono::milliseconds(milliseconds)));
}

// Runs one statement with its parameters bound in order; a failure is logged and the change
// stays in memory only.
template <class... Values>
void run(sqlite::Connection* database, std::string_view sql, const Values&... values) {
  // Null after a failed open(): the change in memory then stands alone.
  if (!database) return;
  try {
    sqlite::Statement statement = database->prepare(sql);
    // Parameters count from 1 and the fold below binds from left to right, so callers must pass
    // values in the order of the question marks.
    int parameter = 0;
    (statement.bind(++parameter, values), ...);
    statement.run();
  } catch (const sqlite::Error& failed) {
    engine::Log::error(std::string("notifications: not stored: ") + failed.what());
  }
}

std::string describe(const LocalNotifications::Notification& notification) {
  return notification.identifier + " \"" + notification.title + "\" \"" + notification.body + "\"";
}

}  // namespace

StoredNotifications::StoredNotifications(const std::filesystem::path& storeFile, Clock clock)
    : clock_(std::move(clock)) {
  open(storeFile);
  load();
  // Must follow load(). The returned list is dropped, so these notifications are logged and marked
  // as delivered but will not come out of deliverDue() later.
  markDue("notification delivered while the game was closed: ");
}

StoredNotifications::~StoredNotifications() = default;

void StoredNotifications::open(const std::filesystem::path& storeFile) {
  try {
    database_ = std::make_unique<sqlite::Connection>(storeFile);
    // A write-ahead log commits without waiting for the disk each time and still survives a
    // crash of the game.
    database_->execute(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
        "CREATE TABLE IF NOT EXISTS notifications (identifier TEXT PRIMARY KEY, "
        "title TEXT NOT NULL, body TEXT NOT NULL, due_time INTEGER NOT NULL, "
        "interval_seconds INTEGER NOT NULL, delivered INTEGER NOT NULL)");
  } catch (const sqlite::Error& failed) {
    engine::Log::error("notifications: " + storeFile.string() + " cannot be used (" + failed.what() +
                       "); notifications are kept in memory only");
    // The connection may exist although the setup statements failed; dropping it makes load() and
    // run() skip the database from here on.
    database_.reset();
  }
}

void StoredNotifications::load() {
  if (!database_) return;
  try {
    sqlite::Statement rows =
        database_->prepare("SELECT identifier, title, body, due_time, interval_seconds, delivered FROM notifications");
    while (rows.step()) {
      Entry entry;
      entry.notification.identifier = rows.columnText(0);
      entry.notification.title = rows.columnText(1);
      entry.notification.body = rows.columnText(2);
      entry.dueAt = fromMilliseconds(rows.columnInt(3));
      entry.notification.secondsFromNow = static_cast<std::int32_t>(rows.columnInt(4));
      // Delivered rows are loaded too, since they stay until removeAllDelivered() or a new
      // notification with the same identifier.
      entry.delivered = rows.columnInt(5) != 0;
      entries_.push_back(std::move(entry));
    }
  } catch (const sqlite::Error& failed) {
    // Rows read before the failure are kept.
    engine::Log::error(std::string("notifications: ") + failed.what());
  }
  // The query asks for no order, so the list is sorted here.
  sortByDueTime();
}

void StoredNotifications::requestAuthorization(int, bool, AuthorizationCompletion completion) {
  // Permission is granted whatever was asked for. An empty completion is allowed and checked when
  // the task runs.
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
    // Removes a delivered entry as well as a scheduled one, which keeps identifiers unique as the
    // table's primary key demands.
    std::erase_if(entries_, [&](const Entry& entry) { return entry.notification.identifier == notification.identifier; });
    // With 60 seconds, a deliverDue() 59 seconds later skips it and one at exactly 60 returns it.
    // Zero or a negative number is due at the next call.
    const Entry entry{notification, clock_() + std::chrono::seconds(notification.secondsFromNow), false};
    entries_.push_back(entry);
    sortByDueTime();
    store(entry);
  } else {
    engine::Log::error("notifications: repeating notification " + notification.identifier + " refused");
  }
  engine::MainThread::post([completion = std::move(completion), accepted] {
    if (completion) completion(accepted);
  });
}

void StoredNotifications::cancel(const std::string& identifier) {
  const auto scheduled = [&](const Entry& entry) {
    return !entry.delivered && entry.notification.identifier == identifier;
  };
  // The database is touched only if a scheduled entry was found; the statement in erase() repeats
  // the delivered test, so a delivered row stays there too.
  if (std::erase_if(entries_, scheduled) > 0) erase(identifier);
}

void StoredNotifications::removeAllDelivered() {
  if (std::erase_if(entries_, [](const Entry& entry) { return entry.delivered; }) > 0) eraseDelivered();
}

std::vector<StoredNotifications::Entry> StoredNotifications::deliverDue() {
  return markDue("notification delivered: ");
}

std::vector<StoredNotifications::Entry> StoredNotifications::markDue(std::string_view logged) {
  std::vector<Entry> delivered;
  // Read once, so all entries are judged against the same instant.
  const TimePoint now = clock_();
  for (Entry& entry : entries_) {
    if (entry.delivered || entry.dueAt > now) continue;
    // Set before the copy below is made, so the returned entries already read as delivered. They
    // come out in due order because entries_ is sorted.
    entry.delivered = true;
    markDelivered(entry.notification.identifier);
    engine::Log::info(std::string(logged) + describe(entry.notification));
    delivered.push_back(entry);
  }
  return delivered;
}

void StoredNotifications::store(const Entry& entry) {
  // Replacing the row also resets its delivered flag to 0, so an identifier used before is pending
  // again.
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
  // If this write fails, the row stays pending on disk and is marked and logged again at the next
  // start.
  run(database_.get(), "UPDATE notifications SET delivered = 1 WHERE identifier = ?", identifier);
}

void StoredNotifications::sortByDueTime() {
  // A stable sort keeps entries with equal due times in the order they already had, so the one
  // scheduled earlier in this run is delivered first.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& left, const Entry& right) { return left.dueAt < right.dueAt; });
}

}  // namespace services
