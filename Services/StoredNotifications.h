#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Services/LocalNotifications.h"

namespace sqlite {
class Connection;
}

namespace services {

// The desktop's stand-in for the device's notification service. Notifications live in a table
// of the given SQLite store, so a plan survives a restart. Permission is always granted.
// Nothing is shown by itself: whoever draws the banners asks deliverDue() each frame. One that
// fell due while the game was closed counts as delivered when the store is opened.
// Main thread only.
class StoredNotifications : public LocalNotifications {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;

  struct Entry {
    Notification notification;
    TimePoint dueAt;
    bool delivered = false;
  };

  // Without a usable store file the notifications live in memory only (logged).
  explicit StoredNotifications(const std::filesystem::path& storeFile, Clock clock = &std::chrono::system_clock::now);
  StoredNotifications(const StoredNotifications&) = delete;
  StoredNotifications& operator=(const StoredNotifications&) = delete;
  ~StoredNotifications() override;

  void requestAuthorization(int options, bool showPrePermissionDialog, AuthorizationCompletion completion) override;
  void getSettings(SettingsCompletion completion) override;
  void schedule(const Notification& notification, ScheduleCompletion completion) override;
  void cancel(const std::string& identifier) override;
  void removeAllDelivered() override;

  // Marks the scheduled notifications whose time has come as delivered, logs each and answers
  // them in order of their due time.
  std::vector<Entry> deliverDue();
  // Scheduled and delivered ones, in order of their due time.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void open(const std::filesystem::path& storeFile);
  void load();
  // Marks, logs and answers the scheduled ones whose time has come.
  std::vector<Entry> markDue(std::string_view logged);
  void store(const Entry& entry);
  void erase(const std::string& identifier);
  void eraseDelivered();
  void markDelivered(const std::string& identifier);
  void sortByDueTime();

  Clock clock_;
  std::unique_ptr<sqlite::Connection> database_;
  std::vector<Entry> entries_;
};

}  // namespace services
