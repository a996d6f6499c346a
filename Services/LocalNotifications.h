#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace services {

// The device's local notification service: one-shot notifications planned by the app and
// shown by the device when they fall due. Every completion runs on the main thread in a later
// frame.
class LocalNotifications {
 public:
  // Bits of a permission request.
  static constexpr int badge = 1;
  static constexpr int sound = 2;
  static constexpr int alert = 4;

  struct Notification {
    std::string identifier;
    std::string title;
    std::string body;
    // A time-interval trigger: whole seconds from the moment it is scheduled.
    std::int32_t secondsFromNow = 0;
    bool repeats = false;
  };
  struct Settings {
    bool authorized = false;
  };

  using AuthorizationCompletion = std::function<void(bool granted, const std::string& error)>;
  using SettingsCompletion = std::function<void(const Settings& settings)>;
  using ScheduleCompletion = std::function<void(bool scheduled)>;

  virtual ~LocalNotifications() = default;

  // `options` is a bit set of badge, sound and alert.
  virtual void requestAuthorization(int options, bool showPrePermissionDialog, AuthorizationCompletion completion) = 0;
  virtual void getSettings(SettingsCompletion completion) = 0;
  // A notification of an identifier already scheduled replaces it.
  virtual void schedule(const Notification& notification, ScheduleCompletion completion) = 0;
  // Withdraws a scheduled notification; one already delivered stays.
  virtual void cancel(const std::string& identifier) = 0;
  // Clears the app's delivered notifications; those still scheduled stay.
  virtual void removeAllDelivered() = 0;
};

}  // namespace services
