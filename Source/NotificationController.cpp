/*
 * Plans local notifications through the platform's service and does nothing where there is none.
 * Losing focus replaces the come-back reminders, so they count from the moment the player left;
 * the permission request leads to the same planning through its chain of callbacks. Planning
 * cancels the old reminders, spreads the texts over consecutive days and finally hands the same
 * time to the hub for its own notifications.
 */
#include "Source/NotificationController.h"

#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Random.h"
#include "Services/LocalNotifications.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"

namespace {

using services::LocalNotifications;

struct Reminder {
  std::string_view title;
  std::string_view body;
};

// The count fixes the array's size: raising it without adding texts would leave reminders with
// empty titles and bodies.
constexpr Reminder comeBackReminders[NotificationController::comeBackReminderCount] = {
    {"Do you have 5 minutes?", "Next level is waiting for you"},
    {"Taking a break?", "Solve some puzzles and earn some bitcoin!"},
    {"Time for some fun? 🤩", "You're pretty good at Jadewyn"},
    {"⚡️Do you need a challenge?⚡️", "Come and try to solve the next puzzle 🧩"},
    {"Ready to earn? 🤑", "Solve 🧩 and earn some 💲"},
};

LocalNotifications* service() { return engine::findPlatform<LocalNotifications>(); }

// The reminder time on a local calendar day; the day may run past its month.
NotificationController::DateTime reminderTimeOn(std::tm day) {
  day.tm_hour = NotificationController::reminderHour;
  day.tm_min = NotificationController::reminderMinute;
  day.tm_sec = 0;
  // Let the calendar decide whether summer time holds on that day.
  day.tm_isdst = -1;
  // mktime normalises the date, so 32 January becomes 1 February; callers can therefore just add
  // to tm_mday.
  return std::chrono::system_clock::from_time_t(std::mktime(&day));
}

std::tm localDay(NotificationController::DateTime time) {
  const std::time_t whole = std::chrono::system_clock::to_time_t(time);
  std::tm day{};
  localtime_r(&whole, &day);
  return day;
}

}  // namespace

void NotificationController::awake() { instance = this; }

void NotificationController::onApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    if (auto* notifications = service()) notifications->removeAllDelivered();
  } else {
    scheduleComeBackNotifications();
  }
}

void NotificationController::requestNotificationAccess() {
  auto* notifications = service();
  if (!notifications) return;
  // The answer may come after this component is destroyed, so the callback holds a checked
  // reference instead of a bare this.
  const engine::Ref<NotificationController> self(this);
  notifications->requestAuthorization(
      LocalNotifications::badge | LocalNotifications::sound | LocalNotifications::alert, true,
      [self](bool, const std::string&) {
        if (self) self->getNotificationSettings();
      });
}

void NotificationController::getNotificationSettings() {
  auto* notifications = service();
  if (!notifications) return;
  const engine::Ref<NotificationController> self(this);
  // The settings themselves are not used; their arrival only triggers the planning.
  notifications->getSettings([self](const LocalNotifications::Settings&) {
    if (self) self->scheduleComeBackNotifications();
  });
}

void NotificationController::scheduleNotification(const std::string& title, const std::string& text,
                                                  std::int32_t secondsFromNow, const std::string& uniqueIdentifier) {
  // The player's switch stops new notifications here, while cancelling stays possible.
  if (!PlayerSettings::instance.aliveAnd(&PlayerSettings::notificationsEnabled)) return;
  auto* notifications = service();
  if (!notifications) return;
  notifications->schedule(LocalNotifications::Notification{uniqueIdentifier, title, text, secondsFromNow, false}, {});
}

void NotificationController::cancelNotification(const std::string& uniqueIdentifier) {
  if (auto* notifications = service()) notifications->cancel(uniqueIdentifier);
}

void NotificationController::scheduleComeBackNotifications() {
  scheduleComeBackNotifications(std::chrono::system_clock::now());
}

// Taking the time as a parameter keeps the whole plan on one instant. At 15:00 the 17:35 reminder
// is only 2 h 35 min away, so the first one moves to tomorrow; at exactly 14:35 it is three hours
// away and stays today.
void NotificationController::scheduleComeBackNotifications(DateTime now) {
  std::vector<Reminder> reminders(std::begin(comeBackReminders), std::end(comeBackReminders));
  // Cancelled even if nothing is planned afterwards, so that reminders left from before the player
  // switched notifications off do not appear.
  for (std::size_t i = 0; i < reminders.size(); ++i) cancelNotification(comeBackIdentifier(static_cast<int>(i)));

  // Calendar days rather than 24 hours, so the reminders keep their hour across a change of
  // summer time.
  std::tm day = localDay(now);
  DateTime target = reminderTimeOn(day);
  if (target - now < reminderLeadTime) {
    ++day.tm_mday;
    target = reminderTimeOn(day);
  }
  for (int j = 0; j < comeBackReminderCount; ++j) {
    const int index = engine::Random::shared().range(0, static_cast<int>(reminders.size()));
    const Reminder reminder = reminders[static_cast<std::size_t>(index)];
    // A drawn text is taken out, so none repeats within one plan.
    reminders.erase(reminders.begin() + index);
    // The last reminder is less than six days away, so the seconds fit in 32 bits with ease.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(target - now).count();
    scheduleNotification(std::string(reminder.title), std::string(reminder.body), static_cast<std::int32_t>(seconds),
                         comeBackIdentifier(j));
    ++day.tm_mday;
    target = reminderTimeOn(day);
  }
  PlayFabHUB::instance.ifAlive(&PlayFabHUB::scheduleNotifications, false, now);
}

// Index 3 gives "notif-return-03". The same index must always give the same text, since cancelling
// finds the earlier plan by it.
std::string NotificationController::comeBackIdentifier(int index) {
  return std::string("notif-return-") + (index < 10 ? "0" : "") + std::to_string(index);
}
