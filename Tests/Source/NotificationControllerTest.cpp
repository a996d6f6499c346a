/*
 * Plans local notifications through the hub and the controller and reads them back from a stored
 * notification service whose clock is the fixture's field now. Two kinds are covered: the five
 * daily come-back reminders at 17:35 local time, and one redeem notification that depends on the
 * withdrawal limit and the balance. Tests set the hub's fields, call a scheduling method or change
 * the application focus, and compare the stored entries. The time zone is fixed for each test,
 * because the expected delays depend on local hours and on the change to and from summer time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/Application.h"
#include "Services/StoredNotifications.h"
#include "Source/NotificationController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Support/Harness.h"
#include "GameSupport/LocalDevice.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
using DateTime = std::chrono::system_clock::time_point;
using Entry = services::StoredNotifications::Entry;

// Central European time with its summer time, written as a rule so no time-zone files are needed.
constexpr const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the process-wide TZ variable for its own lifetime and puts the old state back afterwards,
// including the case where it was not set at all. The C library reads the variable again only on
// tzset, so that call follows each change.
class LocalTimeZone {
 public:
  explicit LocalTimeZone(const char* zone) {
    // Copied into a string, since the pointer from getenv may no longer be valid after setenv.
    if (const char* current = std::getenv("TZ")) previous_ = current;
    setenv("TZ", zone, 1);
    tzset();
  }
  // A copy would restore the zone a second time, possibly while the original is still in use.
  LocalTimeZone(const LocalTimeZone&) = delete;
  LocalTimeZone& operator=(const LocalTimeZone&) = delete;
  ~LocalTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// Takes the usual year and a month from 1 to 12, whereas tm counts years from 1900 and months from
// 0. The result depends on the zone in force at the time of the call.
DateTime localTime(int year, int month, int day, int hour, int minute) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  // A negative value lets mktime find out whether summer time applies on that date.
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

std::tm localParts(DateTime time) {
  const std::time_t whole = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  localtime_r(&whole, &parts);
  return parts;
}

// The hub, the preferences and the controller in one small scene, over the stored stand-in of
// the notification service on a clock that moves only when the test moves it.
class NotificationControllerTest : public ::testing::Test {
 protected:
  // The services are provided before the scene is built, so its components find them. The store
  // keeps a lambda that reads now through the fixture, so a test moves time just by assigning that
  // field.
  NotificationControllerTest() {
    auto& engine = harness.engine();
    testing_support::provideLocalDevice(engine, folder.path());
    engine.provide(std::make_shared<engine::Application>("1.2.3", "test.mahjong"));
    notifications = std::make_shared<services::StoredNotifications>(folder.path() / "notifications.sqlite", [this] { return now; });
    engine.provide<services::LocalNotifications>(notifications);
    harness.loadScene([this](engine::Scene& scene) {
      auto& services = scene.createObject("Services");
      hub = &services.addComponent<PlayFabHUB>();
      settings = &services.addComponent<PlayerSettings>();
      controller = &services.addComponent<NotificationController>();
    });
    settings->loadPlayerPrefs();
  }

  // Delivered entries stay in the store until they are cleared, so they are left out here.
  std::vector<Entry> pending() const {
    std::vector<Entry> scheduled;
    for (const Entry& entry : notifications->entries()) {
      if (!entry.delivered) scheduled.push_back(entry);
    }
    return scheduled;
  }
  std::optional<Entry> pendingWithId(const std::string& identifier) const {
    for (const Entry& entry : pending()) {
      if (entry.notification.identifier == identifier) return entry;
    }
    return std::nullopt;
  }
  // Looks each reminder up by its identifier and keeps that order. A missing one is skipped rather
  // than reported, so callers check the size first.
  std::vector<Entry> reminders() const {
    std::vector<Entry> found;
    for (int j = 0; j < NotificationController::comeBackReminderCount; ++j) {
      if (auto entry = pendingWithId(NotificationController::comeBackIdentifier(j))) found.push_back(*entry);
    }
    return found;
  }

  // Must stay the first member: the initialiser of now already converts a local time, and the old
  // zone may come back only after everything else is gone. The folder stands before the harness
  // and the store for a like reason, as it holds their files.
  LocalTimeZone zone{centralEurope};
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  DateTime now = localTime(2026, 6, 10, 10, 0);
  std::shared_ptr<services::StoredNotifications> notifications;
  PlayFabHUB* hub = nullptr;
  PlayerSettings* settings = nullptr;
  NotificationController* controller = nullptr;
};

struct LocalDate {
  int year;
  int month;
  int day;
  int hour;
};

// secondsAhead holds one delay for each of the five reminders, in the order of their identifiers.
struct ComeBackCase {
  const char* name;
  // Read in the test's own time zone, so not turned into a time before it is set.
  LocalDate plannedAt;
  std::vector<std::int32_t> secondsAhead;
};

class ComeBackPlanTest : public NotificationControllerTest, public ::testing::WithParamInterface<ComeBackCase> {};

TEST_P(ComeBackPlanTest, FiveRemindersAtTheirHourOnFiveDays) {
  const LocalDate& at = GetParam().plannedAt;
  now = localTime(at.year, at.month, at.day, at.hour, 0);
  controller->scheduleComeBackNotifications(now);

  const std::vector<Entry> planned = reminders();
  ASSERT_EQ(planned.size(), 5u);
  for (std::size_t j = 0; j < planned.size(); ++j) {
    SCOPED_TRACE(planned[j].notification.identifier);
    // From 10:00 to 17:35 is 7 h 35 min, or 27300 s, and each plain day adds 86400.
    EXPECT_EQ(planned[j].notification.secondsFromNow, GetParam().secondsAhead[j]);
    const std::tm local = localParts(planned[j].dueAt);
    // The delay alone could be right by seconds and still miss the hour, so the due time is turned
    // back into local time.
    EXPECT_EQ(local.tm_hour, 17);
    EXPECT_EQ(local.tm_min, 35);
  }
}

// Planned at 18:00, after that day's 17:35, so the first reminder falls on the next day, 23 h 35
// min or 84900 s ahead.
const std::vector<std::int32_t> plainDays = {84900, 84900 + 86400, 84900 + 2 * 86400, 84900 + 3 * 86400,
                                             84900 + 4 * 86400};

// At 15:00 the same day's 17:35 is only 2 h 35 min away and is passed over, so the first delay is
// 86400 + 9300 = 95700. Across the clock changes one step is 82800 or 90000 s instead of 86400,
// which keeps the local hour.
INSTANTIATE_TEST_SUITE_P(
    Plans, ComeBackPlanTest,
    ::testing::Values(
        ComeBackCase{"at10", {2026, 6, 10, 10}, {27300, 113700, 200100, 286500, 372900}},
        ComeBackCase{"at15", {2026, 6, 10, 15}, {95700, 182100, 268500, 354900, 441300}},
        ComeBackCase{"at18", {2026, 6, 10, 18}, plainDays},
        // Summer time starts in the night to 29 March: that day is an hour short.
        ComeBackCase{"acrossSpringForward", {2026, 3, 27, 10}, {27300, 113700, 196500, 282900, 369300}},
        // Summer time ends in the night to 25 October: that day is an hour long.
        ComeBackCase{"acrossFallBack", {2026, 10, 23, 10}, {27300, 113700, 203700, 290100, 376500}}),
    [](const ::testing::TestParamInfo<ComeBackCase>& info) { return info.param.name; });

TEST_F(NotificationControllerTest, EachReminderTitleComesOnceWithItsOwnBody) {
  const std::map<std::string, std::string> bodyOfTitle = {
      {"Do you have 5 minutes?", "Next level is waiting for you"},
      {"Taking a break?", "Solve some puzzles and earn some bitcoin!"},
      {"Time for some fun? 🤩", "You're pretty good at Jadewyn"},
      {"⚡️Do you need a challenge?⚡️", "Come and try to solve the next puzzle 🧩"},
      {"Ready to earn? 🤑", "Solve 🧩 and earn some 💲"},
  };
  std::set<std::string> firstTitles;
  // Eight plans give the shuffle room to show. If each title were equally likely to lead, all
  // eight would start alike only once in 5^7 = 78125 runs.
  for (int plan = 0; plan < 8; ++plan) {
    controller->scheduleComeBackNotifications(now);
    std::set<std::string> titles;
    for (const Entry& entry : reminders()) {
      titles.insert(entry.notification.title);
      ASSERT_TRUE(bodyOfTitle.contains(entry.notification.title)) << entry.notification.title;
      EXPECT_EQ(entry.notification.body, bodyOfTitle.at(entry.notification.title));
    }
    // Five different titles among five reminders means that none is used twice within one plan.
    EXPECT_EQ(titles.size(), 5u);
    firstTitles.insert(reminders().front().notification.title);
  }
  EXPECT_GT(firstTitles.size(), 1u) << "the order of the reminders is never shuffled";
}

// A negative untilRecharge puts the recharge in the past. An empty title means that no
// notification may remain, and then body and delay are not compared.
struct WithdrawalCase {
  const char* name;
  std::chrono::milliseconds untilRecharge;
  std::uint64_t satoshis;
  std::optional<std::string> title;
  std::string body;
  std::int32_t delay;
};

class WithdrawalLimitTest : public NotificationControllerTest, public ::testing::WithParamInterface<WithdrawalCase> {};

TEST_P(WithdrawalLimitTest, PlansTheRedeemNotificationFromTheRechargeTimeAndBalance) {
  const WithdrawalCase& test = GetParam();
  hub->satoshis = test.satoshis;
  hub->maxSatoshiWithdrawalLimit = 750;
  // A first plan with a recharge two hours off leaves a notification pending, so the second call
  // has to replace or withdraw it; without this, the case that expects none would pass on an empty
  // store.
  hub->wlRechargeTime = now + 2h;
  hub->scheduleNotifications(false, now);
  ASSERT_TRUE(pendingWithId("notif-redeem-status"));

  hub->wlRechargeTime = now + test.untilRecharge;
  hub->scheduleNotifications(false, now);

  const std::optional<Entry> planned = pendingWithId("notif-redeem-status");
  ASSERT_EQ(planned.has_value(), test.title.has_value());
  if (!planned) return;
  EXPECT_EQ(planned->notification.title, *test.title);
  EXPECT_EQ(planned->notification.body, test.body);
  EXPECT_EQ(planned->notification.secondsFromNow, test.delay);
  // One entry in all: the second plan took the place of the first, and this call plans no
  // reminders.
  EXPECT_EQ(pending().size(), 1u);
}

const std::string reset = "Withdraw Limit Reset ⏰";
const std::string redeem = "Redeem your bitcoin! 💸";

// Before the recharge the delay is the remaining time in whole seconds, at least 30: 10 s becomes
// 30, and 6 h plus 500 ms becomes 21600. Once it has passed, or is under a second away, a balance
// of 5 is announced after 1800 s and a balance of 1 not at all. The body names the balance for 40
// satoshis and the limit for 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Plans, WithdrawalLimitTest,
    ::testing::Values(
        WithdrawalCase{"recharge10sAheadWaits30s", 10s, 0, reset, "You can redeem up to 750 satoshis again! 🥳", 30},
        WithdrawalCase{"passedWithOneSatoshiPlansNone", -5s, 1, std::nullopt, "", 0},
        WithdrawalCase{"passedWithFiveRemindsIn1800s", -5s, 5, redeem, "You have 5 satoshis to redeem, cash out now!",
                       1800},
        WithdrawalCase{"underASecondAheadCountsAsPassed", 900ms, 5, redeem,
                       "You have 5 satoshis to redeem, cash out now!", 1800},
        WithdrawalCase{"aheadWithOneSatoshiTellsTheLimit", 1h, 1, reset, "You can redeem up to 750 satoshis again! 🥳",
                       3600},
        WithdrawalCase{"aheadWithABalanceTellsTheBalance", 6h + 500ms, 40, reset,
                       "You have 40 satoshis to redeem, cash out now!", 21600}),
    [](const ::testing::TestParamInfo<WithdrawalCase>& info) { return info.param.name; });

TEST_F(NotificationControllerTest, NotificationsTurnedOffCancelEveryPlanAndScheduleNone) {
  hub->satoshis = 5;
  controller->scheduleComeBackNotifications(now);
  // The five reminders and the redeem notification, which this call plans as well.
  ASSERT_EQ(pending().size(), 6u);

  settings->setNotificationsEnabled(false);
  // The call made with the setting off must also leave nothing from the earlier plan behind.
  controller->scheduleComeBackNotifications(now);
  EXPECT_TRUE(pending().empty());
}

TEST_F(NotificationControllerTest, FocusLossPlansEverythingAndFocusGainClearsOnlyDeliveredOnes) {
  hub->satoshis = 5;
  harness.engine().setApplicationFocus(false);
  // The focus change is acted on by the time this frame has run.
  harness.frames(1);
  ASSERT_EQ(reminders().size(), 5u);
  ASSERT_TRUE(pendingWithId("notif-redeem-status"));

  // One second past the 1800 s of the redeem notification and far short of the first reminder at
  // 27300 s, so exactly one entry is delivered.
  now += 1801s;
  ASSERT_EQ(notifications->deliverDue().size(), 1u);
  harness.engine().setApplicationFocus(true);
  harness.frames(1);
  // Counts all entries, delivered ones included: the redeem notification is gone and the five
  // pending reminders were left alone.
  EXPECT_EQ(notifications->entries().size(), 5u);
  EXPECT_EQ(reminders().size(), 5u);
}

TEST_F(NotificationControllerTest, AReplyWithALimitPlansTheRedeemNotificationAgainAndOneWithoutDoesNot) {
  hub->refreshCurrenciesFromJSON(engine::Json::parse(R"({"WL": 750, "maxSatoshiWithdrawalLimit": 1000})"));
  const std::optional<Entry> planned = pendingWithId("notif-redeem-status");
  ASSERT_TRUE(planned);
  // Six hours, the delay planned after a reply that carries a limit.
  EXPECT_EQ(planned->notification.secondsFromNow, 21600);

  // Cancelled first, so that an entry found later could only come from the second reply. There
  // both limits are zero, which counts as having none.
  notifications->cancel("notif-redeem-status");
  hub->refreshCurrenciesFromJSON(engine::Json::parse(R"({"WL": 0, "maxSatoshiWithdrawalLimit": 0})"));
  EXPECT_FALSE(pendingWithId("notif-redeem-status"));
}

TEST_F(NotificationControllerTest, ThePermissionRequestLeadsToTheFullPlan) {
  hub->satoshis = 5;
  controller->requestNotificationAccess();
  // The request itself plans nothing; the plan follows within the next three frames.
  EXPECT_TRUE(pending().empty());
  harness.frames(3);
  EXPECT_EQ(reminders().size(), 5u);
  EXPECT_TRUE(pendingWithId("notif-redeem-status"));
}

}  // namespace
