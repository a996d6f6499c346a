// The side menu the backend offers and the client events it keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DevBackendFixture.h"
#include "Server/BackendStore.h"
#include "Server/CloudScript.h"
#include "Server/SqliteDatabase.h"

namespace {

using server::Json;
using servertest::DevBackendFixture;

class MenuAndClientEventsTest : public DevBackendFixture {
 protected:
  // Looks the account up in the stored data through a connection of its own, which closes on
  // return. The device must have logged in before: value() throws when no account is found.
  std::int64_t accountOf(const Session& session) {
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    return store.findAccountByDevice(session.deviceId).value().id;
  }

  // The account is looked up before the database is opened here, so the helpers never hold two
  // connections of their own at once.
  std::vector<server::ClientEvent> eventsOf(const Session& session) {
    const std::int64_t account = accountOf(session);
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    return store.clientEvents(account);
  }

  // Stamps the message with the fixture's present time, so it is already due when the next call is
  // made.
  void queueMessage(const Session& session) {
    const std::int64_t account = accountOf(session);
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    store.queueServerMessage(account, "Hello from the operator", now);
  }
};

// `value` is Json rather than a number so that a test can also send a report whose value is text.
Json adClose(double atv, Json value) {
  return Json{{"atv", atv},
              {"eventData", {{"mediator", "applovin"}, {"network", "N"}, {"value", std::move(value)}, {"format", "INTER"}}},
              {"eventName", "AD_CLOSE"}};
}

// The client lowers its lock for a reply without game actions, or with one of these.
bool lowersTheLock(const Json& result) {
  static const std::set<std::string> lowering = {"new_game", "resume_game", "shuffle_board", "show_prizewheel"};
  // A missing list lowers the lock, but an empty one does not: the loop then finds no lowering
  // action and the result is false.
  if (!result.contains("gameActions")) return true;
  for (const Json& gameAction : result["gameActions"]) {
    if (lowering.contains(gameAction.value("actionName", ""))) return true;
  }
  return false;
}

// Calls every entry of the menu the way the game would, by its own action name, so an entry added
// to the menu later is covered without a change here.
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
    const Json result = call(session, function, Json{{"gameProgress", Json::array()}, {"cached", false}});
    EXPECT_TRUE(lowersTheLock(result)) << result.dump();
  }
}

TEST_F(MenuAndClientEventsTest, ClientEventsAreKeptPerAccountInTheOrderTheyCame) {
  const Session first = login("device-1");
  const Session second = login("device-2");
  call(first, "CLIENT_EVENT", Json{{"eventName", "GREEDYPIG_CLOSE"}, {"accepted", false}, {"noInARow", 1}});
  // Moving the clock between the calls gives the first event a time of its own, which is checked
  // below as now - 5. The other account's event falls between the two of this one, so a mix-up of
  // accounts would show in the counts.
  now += 5;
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

// Two sums are kept apart: the one the backend adds up from each report's value, in millionths of
// a dollar, and the running total the device itself sends as `atv`.
TEST_F(MenuAndClientEventsTest, AdCloseReportsAddUpPerAccountBesideTheDevicesOwnTotal) {
  const Session first = login("device-1");
  const Session second = login("device-2");
  call(first, "CLIENT_EVENT_AD_CLOSE", adClose(0.0025, 2500));
  call(second, "CLIENT_EVENT_AD_CLOSE", adClose(9, 9000000));
  call(first, "CLIENT_EVENT_AD_CLOSE", adClose(0.0035, 1000));
  // A value that is not a number still counts as an ad but adds no money: three ads, and 2500 +
  // 1000 = 3500.
  call(first, "CLIENT_EVENT_AD_CLOSE", adClose(0.0035, "not a number"));
  // Carries an `atv` of 7 under another function name, which must not touch the ad report.
  call(first, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"atv", 7}, {"status", "done"}});

  server::SqliteDatabase database(databaseFile());
  server::BackendStore store(database);
  const server::AdRevenueReport report = store.adRevenue(accountOf(first));
  EXPECT_EQ(report.ads, 3);
  EXPECT_EQ(report.microDollars, 3500);
  // The device's figure is already a total, so it is taken over as sent. Adding up the three
  // reports would give 0.0095.
  EXPECT_DOUBLE_EQ(report.deviceTotal, 0.0035);
  EXPECT_EQ(store.adRevenue(accountOf(second)).microDollars, 9000000);
}

// Counts SQLite's side files too, because fresh writes may sit in the write-ahead log and not yet
// in the main file. A file that does not exist sets the error code instead of throwing, and is
// left out of the sum.
std::uintmax_t bytesOnDisk(const std::filesystem::path& database) {
  std::uintmax_t bytes = 0;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(database.string() + suffix, missing);
    if (!missing) bytes += size;
  }
  return bytes;
}

TEST_F(MenuAndClientEventsTest, AClientEventOverTheBoundIsRefusedAndLeavesTheDatabaseAsItWas) {
  const Session session = login("device-1");
  // The bound applies to the whole parameter text. The empty object around the status takes 13
  // characters, so this filling lands exactly on the limit and one more 'x' goes over it.
  const std::string fits(server::CloudScript::longestClientEvent - std::string(R"({"status":""})").size(), 'x');
  call(session, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"status", fits}});
  const server::WireReply longer = execute(session, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"status", fits + "x"}});
  EXPECT_EQ(longer.status, 400);
  EXPECT_EQ(longer.body["error"], "InvalidParams");
  EXPECT_TRUE(longer.body["errorMessage"].is_string());

  const std::uintmax_t before = bytesOnDisk(databaseFile());
  const std::string megabyte(1'000'000, 'x');
  for (int event = 0; event < 200; ++event) {
    EXPECT_EQ(execute(session, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"status", megabyte}}).status, 400);
  }
  // The refused events come to 200 MB together. Growth under 3 MB shows that they were not stored,
  // while leaving room for small writes that go with a call.
  EXPECT_LT(bytesOnDisk(databaseFile()), before + 3'000'000);
  // The one event left is the one that fitted exactly, so the limit itself is still accepted.
  EXPECT_EQ(eventsOf(session).size(), 1u);
}

TEST_F(MenuAndClientEventsTest, AnAccountKeepsItsNewestEventsAndTheWholeAdRevenue) {
  const Session session = login("device-1");
  const Session other = login("device-2");
  // One event on another account, to show that trimming the busy account leaves its neighbours
  // alone.
  call(other, "CLIENT_EVENT_AD_CLOSE", adClose(1, 1000));
  const std::size_t kept = server::BackendStore::keptClientEvents;
  // Goes 40 over the number kept, so ad events are already being dropped while the ads are still
  // coming in. The shares that follow fill the whole allowance and push out the rest.
  const int ads = static_cast<int>(kept) + 40;
  for (int ad = 1; ad <= ads; ++ad) call(session, "CLIENT_EVENT_AD_CLOSE", adClose(ad * 0.01, 10));
  for (std::size_t share = 1; share <= kept; ++share) {
    call(session, "CLIENT_EVENT_SOCIAL_SHARE", Json{{"nagCount", share}});
  }

  const std::vector<server::ClientEvent> events = eventsOf(session);
  ASSERT_EQ(events.size(), kept);
  // Numbers 1 to `kept` at the two ends, with the right count, mean that no ad event is left and
  // no share was lost.
  EXPECT_EQ(Json::parse(events.front().parameters)["nagCount"], 1);
  EXPECT_EQ(Json::parse(events.back().parameters)["nagCount"], kept);
  server::SqliteDatabase database(databaseFile());
  server::BackendStore store(database);
  const server::AdRevenueReport report = store.adRevenue(accountOf(session));
  // The ad events are gone by now, so these sums cannot come from the kept events. They must be
  // held apart from them.
  EXPECT_EQ(report.ads, ads);
  EXPECT_EQ(report.microDollars, ads * 10);
  EXPECT_DOUBLE_EQ(report.deviceTotal, ads * 0.01);
  EXPECT_EQ(store.adRevenue(accountOf(other)).microDollars, 1000);
  EXPECT_EQ(eventsOf(other).size(), 1u);
}

}  // namespace
