/*
 * Runs the hub against a scripted backend and checks how a session begins and what it leaves
 * behind: the login request, the repeats after a failed login, the offline guard, the age at which
 * a login counts as too old, and the analytics events tied to the first launch. Replies are
 * scripted before the request they answer, and the tests then run the loop until a condition
 * holds. The session fixture loads the scene in SetUp, while the version-label and focus-time
 * fixtures load it from a helper, because their tests must place values that the hub reads as it
 * starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "PlayFabHUBFixture.h"

namespace hub_test {
namespace {

using namespace std::chrono_literals;

class PlayFabHUBSessionTest : public PlayFabHUBFixture {
 protected:
  void SetUp() override { loadHubScene(); }

  // One call covers repeated logins: the transient test below gets four failed requests out of a
  // single script.
  void failLogins(int status, const char* error, int code) {
    backend.script({services::BackendClient::loginPath, "", true},
                   Backend::backendError(status, error, error, code, "no login now"));
  }
  // Counts by path, because other requests may follow a login and would spoil a plain total. Each
  // comparison adds 1 or 0.
  std::size_t loginRequests() const {
    std::size_t count = 0;
    for (const auto& request : backend.requests()) count += request.path == services::BackendClient::loginPath;
    return count;
  }
};

TEST_F(PlayFabHUBSessionTest, LoginSendsTheDeviceAndOpensTheSession) {
  backend.script({services::BackendClient::loginPath}, Backend::loginReply("P-1", "T-1", true));
  // Absent before the login, so finding the key afterwards proves that the login wrote it.
  EXPECT_FALSE(store().hasKey("firstLaunch"));

  ASSERT_TRUE(hub->BootstrapStartup());
  ASSERT_TRUE(runUntil([&] { return hub->loggedIn; }));

  const engine::Json sent = backend.requests().at(0).body;
  EXPECT_EQ(sent["TitleId"], "MJDEV");
  EXPECT_EQ(sent["AndroidDeviceId"], device->uniqueIdentifier());
  EXPECT_EQ(sent["AndroidDevice"], device->model());
  EXPECT_EQ(sent["OS"], device->operatingSystem());
  EXPECT_EQ(sent["CreateAccount"], true);
  EXPECT_EQ(hub->playerPlayFabId, "P-1");
  ASSERT_TRUE(hub->loginResult);
  EXPECT_EQ(hub->loginResult->sessionTicket, "T-1");
  EXPECT_TRUE(store().hasKey("firstLaunch"));
  EXPECT_FALSE(hub->playerNeedsReLogin(240));
  // A first launch is no retention day; the attestation follows the login on its own.
  EXPECT_TRUE(analytics->events.empty());
  // The token can hold a value and still be the text "error", so waiting for a value is not enough
  // and the content is checked as well.
  EXPECT_TRUE(runUntil([&] { return hub->appCheckToken.has_value(); }));
  EXPECT_NE(*hub->appCheckToken, "error");
}

// Traces two full rounds: request 1 fails and is repeated silently, request 2 fails and raises the
// popup, then Retry sends request 3, whose failure is again repeated silently before request 4
// brings the popup back.
TEST_F(PlayFabHUBSessionTest, TransientLoginFailuresAlternateBetweenASilentRetryAndThePopup) {
  failLogins(503, "ServiceUnavailable", 1123);
  ASSERT_TRUE(hub->BootstrapStartup());

  ASSERT_TRUE(runUntil([&] { return loginRequests() == 2; }));
  EXPECT_FALSE(popup->isShowing()) << "the first failure retries by itself";
  // The pause runs from the first answer to the second sending. It is one second, give or take
  // 0.025 s, which is one and a half frames at 60 frames a second.
  EXPECT_NEAR((*timings)[1].sentAt - *(*timings)[0].answeredAt, 1.0, 1.5 / 60);

  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  // Extra running time would expose another automatic repeat; the count has to stay at two while
  // the popup waits for the player.
  settle(3);
  EXPECT_EQ(loginRequests(), 2u);
  EXPECT_EQ(popup->titleText->text, "Check Connection");
  EXPECT_EQ(popup->messageText->text, "Couldn't connect to Mahjong server, please try again");
  EXPECT_EQ(popup->acceptText->text, "Retry");
  EXPECT_FALSE(popup->cancelButton->activeSelf());

  popup->accept();
  ASSERT_TRUE(runUntil([&] { return loginRequests() == 4; }));
  EXPECT_FALSE(popup->isShowing()) << "after the player's Retry, the next failure retries by itself again";
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  EXPECT_FALSE(hub->loggedIn);
}

TEST_F(PlayFabHUBSessionTest, OtherLoginFailuresShowThePopupAtOnce) {
  failLogins(400, "InvalidParams", 1000);
  ASSERT_TRUE(hub->BootstrapStartup());
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  settle(3);
  EXPECT_EQ(loginRequests(), 1u);
  // A failure of this kind never enters the silent-retry path, so the counter behind it stays
  // untouched.
  EXPECT_EQ(hub->blockingServerCallRetryCount, 0);
}

TEST_F(PlayFabHUBSessionTest, NoNetworkShowsTheNoInternetScreenAndSendsNothing) {
  network->setReachable(false);
  EXPECT_FALSE(hub->BootstrapStartup());
  EXPECT_TRUE(internet->isShowing());

  // While the screen is up the guard answers no, whatever the device says.
  network->setReachable(true);
  EXPECT_FALSE(hub->BootstrapStartup());
  internet->OnRetryInternet();
  EXPECT_FALSE(internet->isShowing());

  backend.script({services::BackendClient::loginPath}, Backend::loginReply("P-1", "T-1"));
  EXPECT_TRUE(hub->BootstrapStartup());
  // One request in total also shows that the two refused starts left no login waiting to be sent
  // later.
  ASSERT_TRUE(runUntilRequests(1));
  EXPECT_EQ(loginRequests(), 1u);
}

TEST_F(PlayFabHUBSessionTest, LoginAgeIsTooOldOnlyStrictlyBeyondTheTimeout) {
  const auto loggedInAt = std::chrono::system_clock::now();
  // Without a login result the answer is yes even though no time has passed.
  EXPECT_TRUE(hub->playerNeedsReLogin(240, loggedInAt)) << "no login yet";

  // The result and the login time are set by hand instead of through a login, so that the offsets
  // below are exact: 240 minutes is still accepted, one second more is not.
  hub->loginResult = services::LoginResult{"P-1", false, "T-1"};
  hub->clientLoginTime = loggedInAt;
  EXPECT_FALSE(hub->playerNeedsReLogin(240, loggedInAt + 180min));
  EXPECT_FALSE(hub->playerNeedsReLogin(240, loggedInAt + 240min));
  EXPECT_TRUE(hub->playerNeedsReLogin(240, loggedInAt + 240min + 1s));
  EXPECT_TRUE(hub->playerNeedsReLogin(240, loggedInAt + 241min));
  EXPECT_TRUE(hub->playerNeedsReLogin(0, loggedInAt + 1s));
}

struct RetentionCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  double hoursSinceFirstLaunch;
  // No value means that the login must send no event at all.
  std::optional<std::string> event;
};

class PlayFabHUBRetentionTest : public PlayFabHUBSessionTest,
                                public ::testing::WithParamInterface<RetentionCase> {};

TEST_P(PlayFabHUBRetentionTest, OneDayEventByTheWindowTheLoginFallsIn) {
  settings->setDateTime("firstLaunch", std::chrono::system_clock::now() - 1000h);
  // The stored date keeps whole seconds only, so the offset is added to the value read back;
  // otherwise the window edges would be off by a fraction of a second.
  const auto firstLaunch = settings->getDateTime("firstLaunch");
  // Fractional hours need a floating-point duration: 23.99 h is 86,364 s, 36 s short of a day.
  const auto hours = std::chrono::duration<double, std::ratio<3600>>(GetParam().hoursSinceFirstLaunch);

  hub->sendRetentionEvents(firstLaunch + std::chrono::duration_cast<std::chrono::system_clock::duration>(hours));

  // Comparing whole lists also catches a second event, such as both the one-day and the two-day
  // one at 48 hours.
  std::vector<std::string> expected;
  if (GetParam().event) expected.push_back(*GetParam().event);
  EXPECT_EQ(analytics->names(), expected);
}

// A window includes its start and excludes its end: 47.99 h still counts as day one while 48 h is
// already day two, and day seven runs from 168 h up to but not including 192 h.
INSTANTIATE_TEST_SUITE_P(Windows, PlayFabHUBRetentionTest,
                         ::testing::Values(RetentionCase{"FirstLaunch", 0, std::nullopt},
                                           RetentionCase{"JustBeforeADay", 23.99, std::nullopt},
                                           RetentionCase{"OneDay", 24, "RETAINED_D1"},
                                           RetentionCase{"ThirtyHours", 30, "RETAINED_D1"},
                                           RetentionCase{"JustBeforeTwoDays", 47.99, "RETAINED_D1"},
                                           RetentionCase{"TwoDays", 48, "RETAINED_D2"},
                                           RetentionCase{"SevenDays", 168, "RETAINED_D7"},
                                           RetentionCase{"JustBeforeEightDays", 191.99, "RETAINED_D7"},
                                           RetentionCase{"EightDays", 192, std::nullopt},
                                           RetentionCase{"TwoHundredHours", 200, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayFabHUBVersionLabelTest : public PlayFabHUBFixture {
 protected:
  // The label and the title ID are put in place by the callback while the scene is being built, so
  // that the hub finds both when it starts. The label pointer is set in that same callback, so it
  // may be dereferenced only after the load.
  engine::Text& startWithTitle(const std::string& titleId) {
    engine::Text* label = nullptr;
    loadHubScene([&](PlayFabHUB& made, engine::GameObject& canvas) {
      label = &engine::ui::createText(canvas, "TestVersionInfo", "");
      made.testVersionInfo = label;
      made.theSettings.titleId = titleId;
    });
    return *label;
  }
};

TEST_F(PlayFabHUBVersionLabelTest, DevelopmentTitleShowsTheVersion) {
  const engine::Text& label = startWithTitle(services::BuildSettings{}.developmentTitleId);
  EXPECT_TRUE(label.gameObject().activeSelf());
  EXPECT_EQ(label.text, "DEV v1.2.3");
}

TEST_F(PlayFabHUBVersionLabelTest, ProductionTitleHidesTheLabel) {
  const engine::Text& label = startWithTitle(services::BuildSettings{}.productionTitleId);
  EXPECT_FALSE(label.gameObject().activeSelf());
}

class PlayFabHUBFocusTimeTest : public PlayFabHUBFixture {
 protected:
  // The focus time has to be stored before the scene loads, because the hub derives its
  // already-passed flags from it at startup. The first launch can be written afterwards, since it
  // matters only when an event is about to be sent.
  void startWith(float storedFocusSeconds, std::chrono::minutes sinceFirstLaunch) {
    store().setFloat("appFocusTime", storedFocusSeconds);
    loadHubScene();
    settings->setDateTime("firstLaunch", std::chrono::system_clock::now() - sinceFirstLaunch);
  }
};

TEST_F(PlayFabHUBFocusTimeTest, HalfHourEventFollowsTheFirstSaveBeyondIt) {
  startWith(1800, std::chrono::minutes(30));
  EXPECT_FALSE(hub->appFocus30m) << "exactly 1800 s is not beyond the half hour";

  // The save falls between 29 and 31 s after the start. By then the stored 1800 s have grown past
  // 1830, which is beyond the half hour.
  harness.advance(29);
  EXPECT_TRUE(analytics->events.empty());
  harness.advance(2);
  EXPECT_EQ(analytics->names(), std::vector<std::string>{"RETAINED_M30"});
  EXPECT_GT(store().getFloat("appFocusTime"), 1830);

  harness.advance(61);
  EXPECT_EQ(analytics->names().size(), 1u) << "sent once";
}

TEST_F(PlayFabHUBFocusTimeTest, NoMinuteEventsLaterThanNinetyMinutesAfterTheFirstLaunch) {
  // 3590 s plus 31 s passes the full hour, so only the 100 minutes since the first launch hold the
  // event back.
  startWith(3590, std::chrono::minutes(100));
  harness.advance(31);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_FALSE(hub->appFocus60m);
}

TEST_F(PlayFabHUBFocusTimeTest, EventsAlreadyPassedAreNotSentAgain) {
  // 3700 s lies beyond both marks, and 80 minutes is still early enough for events, so only the
  // flags set at startup keep them from being sent.
  startWith(3700, std::chrono::minutes(80));
  EXPECT_TRUE(hub->appFocus30m);
  EXPECT_TRUE(hub->appFocus60m);
  harness.advance(31);
  EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
}  // namespace hub_test
