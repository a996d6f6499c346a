// The side menu the backend offers and the client events it keeps.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DevBackendFixture.h"
#include "Server/BackendStore.h"
#include "Server/SqliteDatabase.h"

namespace {

using server::Json;
using servertest::DevBackendFixture;

// Calls go through the fixture's backend, while these helpers open its database file directly to
// look up accounts, read stored events and queue messages.
class MenuAndClientEventsTest : public DevBackendFixture {
 protected:
  // An unknown device makes value() throw, which fails the test at once instead of carrying on
  // with a wrong account.
  std::int64_t accountOf(const Session& session) {
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    return store.findAccountByDevice(session.deviceId).value().id;
  }

  std::vector<server::ClientEvent> eventsOf(const Session& session) {
    // Looked up first, so that the connection accountOf() opens is closed again before this one is
    // made.
    const std::int64_t account = accountOf(session);
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    return store.clientEvents(account);
  }

  void queueMessage(const Session& session) {
    const std::int64_t account = accountOf(session);
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    store.queueServerMessage(account, "Hello from the operator", now);
  }
};

// The client lowers its lock for a reply without game actions, or with one of these.
bool lowersTheLock(const Json& result) {
  // A list that is present but empty, or that holds only other actions such as server_message,
  // leaves the lock up.
  static const std::set<std::string> lowering = {"new_game", "resume_game", "shuffle_board", "show_prizewheel"};
  if (!result.contains("gameActions")) return true;
  for (const Json& gameAction : result["gameActions"]) {
    if (lowering.contains(gameAction.value("actionName", ""))) return true;
  }
  return false;
}

TEST_F(MenuAndClientEventsTest, EveryOfferedMenuEntryAnswersWithAReplyThatLowersTheInputLock) {
  const Session session = login("device-1");
  call(session, "refreshGameStatus", Json{{"gameProgress", Json::array()}});
  const Json menu = call(session, "getConfig", Json{{"ppVersion", 1}})["menuItems"];
  // Without this an empty menu would pass, as the loop below would check nothing.
  ASSERT_GE(menu.size(), 2u);
  for (const Json& entry : menu) {
    const std::string function = entry.value("action", "");
    SCOPED_TRACE(function);
    EXPECT_FALSE(entry.value("title", "").empty());
    // An operator message due with the reply must not be all it carries.
    queueMessage(session);
    // The message queued above is due with this reply. As server_message is not among the lowering
    // actions, an entry that adds nothing of its own beside it fails here.
    const Json result = call(session, function, Json{{"gameProgress", Json::array()}, {"cached", false}});
    EXPECT_TRUE(lowersTheLock(result)) << result.dump();
  }
}

TEST_F(MenuAndClientEventsTest, ClientEventsAreKeptPerAccountInTheOrderTheyCame) {
  const Session first = login("device-1");
  const Session second = login("device-2");
  call(first, "CLIENT_EVENT", Json{{"eventName", "GREEDYPIG_CLOSE"}, {"accepted", false}, {"noInARow", 1}});
  // Sets the first event apart in time, which is why its stamp is expected at now - 5 further
  // down.
  now += 5;
  // Falls between the two events of the first device, so a list that mixed accounts would show it
  // in the middle.
  call(second, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"status", "done"}, {"nagCount", 1}});
  call(first, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"status", "cancelled"}, {"nagCount", 2}});

  const std::vector<server::ClientEvent> firsts = eventsOf(first);
  ASSERT_EQ(firsts.size(), 2u);
  EXPECT_EQ(firsts[0].function, "CLIENT_EVENT");
  EXPECT_EQ(Json::parse(firsts[0].parameters)["noInARow"], 1);
  EXPECT_EQ(firsts[0].at, now - 5);
  EXPECT_EQ(firsts[1].function, "CLIENT_EVENT_SOCIAL_SHARE");
  EXPECT_EQ(Json::parse(firsts[1].parameters)["status"], "cancelled");
  const std::vector<server::ClientEvent> seconds = eventsOf(second);
  ASSERT_EQ(seconds.size(), 1u);
  EXPECT_EQ(Json::parse(seconds[0].parameters)["status"], "done");
}

TEST_F(MenuAndClientEventsTest, AdCloseReportsAddUpPerAccountBesideTheDevicesOwnTotal) {
  const Session first = login("device-1");
  const Session second = login("device-2");
  // Here atv is the running total the device reports, in dollars, and value is the revenue of a
  // single ad in millionths: 0.0025 goes with 2500, and another 1000 brings it to 0.0035.
  const auto adClose = [](double atv, Json value) {
    return Json{{"atv", atv},
                {"eventData", {{"mediator", "applovin"}, {"network", "N"}, {"value", value}, {"format", "INTER"}}},
                {"eventName", "AD_CLOSE"}};
  };
  call(first, "CLIENT_EVENT_AD_CLOSE", adClose(0.0025, 2500));
  call(second, "CLIENT_EVENT_AD_CLOSE", adClose(9, 9000000));
  call(first, "CLIENT_EVENT_AD_CLOSE", adClose(0.0035, 1000));
  // Still counts as an ad but adds no revenue.
  call(first, "CLIENT_EVENT_AD_CLOSE", adClose(0.0035, "not a number"));
  // Not an ad report, so its atv of 7 must not replace the device's total.
  call(first, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"atv", 7}, {"status", "done"}});

  server::SqliteDatabase database(databaseFile());
  server::BackendStore store(database);
  const server::AdRevenueReport report = store.adRevenue(accountOf(first));
  // Three reports came from this account, and 2500 + 1000 + nothing makes 3500. The second
  // device's 9000000 stays out.
  EXPECT_EQ(report.ads, 3);
  EXPECT_EQ(report.microDollars, 3500);
  EXPECT_DOUBLE_EQ(report.deviceTotal, 0.0035);
  EXPECT_EQ(store.adRevenue(accountOf(second)).microDollars, 9000000);
}

}  // namespace
