/*
 * Checks the notification plan that StoredNotifications keeps in an SQLite file. A notification is
 * scheduled, falls due when now reaches its time, and is handed out once by deliverDue, after
 * which it stays in the entries as delivered until removed. The tests move now by hand and open
 * further stores on the same file to see what was really saved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Services/StoredNotifications.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
using services::LocalNotifications;
using services::StoredNotifications;

class StoredNotificationsTest : public ::testing::Test {
 protected:
  // Each call makes a new store on the same file. They all read the fixture's now through the
  // captured pointer, so moving it affects stores that are already open.
  std::unique_ptr<StoredNotifications> open() {
    return std::make_unique<StoredNotifications>(file(), [this] { return now; });
  }
  std::filesystem::path file() const { return folder.path() / "notifications.sqlite"; }

  static LocalNotifications::Notification notification(const std::string& identifier, std::int32_t seconds) {
    return {identifier, "Title of " + identifier, "Body of " + identifier, seconds, false};
  }
  // A star marks a delivered entry, so "soon*" has been handed out and "later" is still waiting.
  static std::vector<std::string> identifiers(const std::vector<StoredNotifications::Entry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.notification.identifier + (entry.delivered ? "*" : ""));
    return names;
  }

  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  StoredNotifications::TimePoint now = StoredNotifications::TimePoint(std::chrono::hours(500000));
};

TEST_F(StoredNotificationsTest, APlanSurvivesARestartAndIsDeliveredOnceWhenItFallsDue) {
  auto first = open();
  first->schedule(notification("later", 120), {});
  first->schedule(notification("soon", 60), {});
  // Closes the first store, so the plan has to come back from the file.
  first.reset();

  const auto reopened = open();
  // Entries are listed by due time, not in the order they were scheduled.
  EXPECT_EQ(identifiers(reopened->entries()), (std::vector<std::string>{"soon", "later"}));
  EXPECT_EQ(reopened->entries().front().dueAt, now + 60s);
  now += 59s;
  EXPECT_TRUE(reopened->deliverDue().empty());
  // Now exactly 60 s have passed: a notification is due at its time, not only after it.
  now += 1s;
  const auto delivered = reopened->deliverDue();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered.front().notification.title, "Title of soon");
  EXPECT_EQ(delivered.front().notification.body, "Body of soon");
  EXPECT_TRUE(reopened->deliverDue().empty());
  // Read by another store while the first is still open, so the delivery was saved at once and not
  // on closing.
  EXPECT_EQ(identifiers(open()->entries()), (std::vector<std::string>{"soon*", "later"}));
}

TEST_F(StoredNotificationsTest, CancelWithdrawsOnlyScheduledOnesAndRemoveAllDeliveredOnlyDeliveredOnes) {
  const auto store = open();
  for (const char* name : {"a", "b", "c"}) store->schedule(notification(name, 10), {});
  store->schedule(notification("d", 100), {});
  // Brings a, b and c to their due time and leaves d, set for 100 s, scheduled.
  now += 10s;
  ASSERT_EQ(store->deliverDue().size(), 3u);

  store->cancel("a");
  store->cancel("d");
  store->cancel("unknown");
  // Cancelling the delivered a changes nothing, d is gone, and an unknown identifier is ignored.
  EXPECT_EQ(identifiers(store->entries()), (std::vector<std::string>{"a*", "b*", "c*"}));

  store->schedule(notification("e", 100), {});
  store->removeAllDelivered();
  // The scheduled e stays; the next line checks that the removal reached the file too.
  EXPECT_EQ(identifiers(store->entries()), (std::vector<std::string>{"e"}));
  EXPECT_EQ(identifiers(open()->entries()), (std::vector<std::string>{"e"}));
}

TEST_F(StoredNotificationsTest, SchedulingAnIdentifierAgainReplacesItsEarlierNotification) {
  const auto store = open();
  store->schedule(notification("same", 10), {});
  // The due time counts from this second call, so it is now + 50 s and nothing is left of the
  // first 10 s.
  store->schedule({"same", "New title", "New body", 50, false}, {});
  ASSERT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->entries().front().notification.title, "New title");
  EXPECT_EQ(store->entries().front().dueAt, now + 50s);
  EXPECT_EQ(open()->entries().front().notification.body, "New body");
}

TEST_F(StoredNotificationsTest, OneThatFellDueWhileTheGameWasClosedIsDeliveredWithoutABanner) {
  // The temporary store closes at the end of the statement, so none is open when the hour runs
  // out.
  open()->schedule(notification("overnight", 3600), {});
  now += 2h;
  const auto store = open();
  // Opening the store already marks what is overdue as delivered, so deliverDue has nothing left
  // to hand to a banner.
  EXPECT_EQ(identifiers(store->entries()), (std::vector<std::string>{"overnight*"}));
  EXPECT_TRUE(store->deliverDue().empty());
}

TEST_F(StoredNotificationsTest, PermissionIsGrantedAndCompletionsArriveInALaterFrame) {
  const auto store = open();
  std::vector<std::string> answers;
  store->requestAuthorization(LocalNotifications::badge | LocalNotifications::sound | LocalNotifications::alert, true,
                              [&](bool granted, const std::string& error) {
                                answers.push_back(granted && error.empty() ? "granted" : "refused");
                              });
  store->getSettings([&](const LocalNotifications::Settings& settings) {
    answers.push_back(settings.authorized ? "authorized" : "unauthorized");
  });
  store->schedule(notification("once", 5), [&](bool scheduled) { answers.push_back(scheduled ? "scheduled" : "no"); });
  // The same 5 s as the request before, but with the last field true; this one is turned down, and
  // its completion still arrives.
  store->schedule({"again", "t", "b", 5, true}, [&](bool scheduled) { answers.push_back(scheduled ? "scheduled" : "no"); });
  EXPECT_TRUE(answers.empty());
  harness.frames(1);
  // Completions run in the order of the calls, including the one for the refused request.
  EXPECT_EQ(answers, (std::vector<std::string>{"granted", "authorized", "scheduled", "no"}));
}

TEST_F(StoredNotificationsTest, AStoreThatCannotBeOpenedKeepsThePlanInMemory) {
  // The "missing" folder does not exist, and SQLite does not create folders, so the file cannot be
  // opened.
  StoredNotifications store(folder.path() / "missing" / "notifications.sqlite", [this] { return now; });
  store.schedule(notification("kept", 1), {});
  now += 1s;
  EXPECT_EQ(store.deliverDue().size(), 1u);
}

}  // namespace
