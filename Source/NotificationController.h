#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

// Plans the game's local notifications: five daily come-back reminders and, through the hub,
// the one that tells when the daily withdrawal limit is open again. Asks for permission once
// per start and clears delivered notifications when the game comes back to the foreground.
class NotificationController : public engine::Component {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  static constexpr int comeBackReminderCount = 5;
  static constexpr int reminderHour = 17;
  static constexpr int reminderMinute = 35;
  // A reminder closer than this to now moves to the next day.
  static constexpr std::chrono::hours reminderLeadTime{3};

  static inline engine::Ref<NotificationController> instance;

  void awake() override;
  void onApplicationFocus(bool hasFocus) override;

  void requestNotificationAccess();
  void getNotificationSettings();
  void scheduleNotification(const std::string& title, const std::string& text, std::int32_t secondsFromNow,
                            const std::string& uniqueIdentifier);
  void scheduleComeBackNotifications();
  void scheduleComeBackNotifications(DateTime now);
  // Withdraws a planned notification; whether notifications are switched on does not matter.
  void cancelNotification(const std::string& uniqueIdentifier);

  // "notif-return-" and the index as two digits.
  static std::string comeBackIdentifier(int index);
};
