/*
 * Checks that the banner shows stored notifications one at a time as they fall due. Two clocks are
 * at work: the store compares due times with now, which the tests move by hand, while the time a
 * banner stays up passes with harness.advance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Engine/Core/Scene.h"
#include "Services/NotificationBanner.h"
#include "Services/StoredNotifications.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;

class NotificationBannerTest : public ::testing::Test {
 protected:
  NotificationBannerTest() {
    notifications = std::make_shared<services::StoredNotifications>(folder.path() / "notifications.sqlite",
                                                                    [this] { return now; });
    // The store is provided before the scene is loaded, so it is already there when the banner is
    // built.
    harness.engine().provide(notifications);
    harness.loadScene([this](engine::Scene& scene) { banner = &services::NotificationBanner::build(scene); });
  }

  std::string shown() const {
    return banner->panel->activeSelf() ? banner->titleText->text + " / " + banner->bodyText->text : "";
  }

  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
  std::shared_ptr<services::StoredNotifications> notifications;
  services::NotificationBanner* banner = nullptr;
};

TEST_F(NotificationBannerTest, DueNotificationsShowOneAfterAnotherAndThenTheBannerHides) {
  notifications->schedule({"first", "<b>Taking a break?</b>", "Solve some puzzles", 60, false}, {});
  notifications->schedule({"second", "Ready to earn?", "Solve and earn", 60, false}, {});
  notifications->schedule({"later", "Later", "Not yet", 600, false}, {});
  harness.frames(2);
  EXPECT_EQ(shown(), "");

  // The first two fall due together, and the second has to wait for its turn; the one set for 600
  // s stays out of reach.
  now += 60s;
  harness.frames(1);
  EXPECT_EQ(shown(), "<b>Taking a break?</b> / Solve some puzzles");
  // With rich text off, the tags in a title are shown as plain characters.
  EXPECT_FALSE(banner->titleText->richText);
  harness.advance(services::NotificationBanner::shownSeconds + 0.1);
  EXPECT_EQ(shown(), "Ready to earn? / Solve and earn");
  harness.advance(services::NotificationBanner::shownSeconds + 0.1);
  EXPECT_EQ(shown(), "");
  // Showing a notification does not remove it from the store.
  EXPECT_EQ(notifications->entries().size(), 3u);
}

}  // namespace
