/*
 * Lets a test act as a game client: log in by device id, send named functions with the ticket and
 * pick actions out of the JSON that comes back. Most helpers end in the backend's handle() within
 * the test process, while callAtOnce sends the same request body through a real HTTP server.
 * books() goes round the backend and reads the database file itself, so a test can compare what
 * was answered with what was stored. The helpers share one folder, one clock value and the backend
 * made in SetUp, which a test may replace to change its options or imitate a restart.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Server/BackendHttpServer.h"
#include "Server/BackendStore.h"
#include "Server/BoardDescription.h"
#include "Server/DevBackend.h"
#include "Server/SqliteDatabase.h"
#include "ServerTestSupport.h"
#include "Support/TemporaryFolder.h"

namespace servertest {

// A DevBackend on a real SQLite file in a temp folder, with a clock the test moves by hand.
class DevBackendFixture : public ::testing::Test {
 protected:
  // What later calls need from a login: the ticket authorises them, and the device id lets books()
  // find the account again.
  struct Session {
    std::string deviceId;
    std::string playFabId;
    std::string ticket;
    bool newlyCreated = false;
  };

  void SetUp() override { backend = makeBackend(7); }

  // Backends and the extra connections that tests open must use this same path, or they would look
  // at different data.
  std::filesystem::path databaseFile() const { return folder.path() / "backend.db"; }

  // Secret seeds from the backend's seed: the deals, and so the searches that clear them, are
  // the same on every run (a rare deal keeps the search busy for a minute and fails it).
  std::unique_ptr<server::DevBackend> makeBackend(std::uint64_t seed, const std::filesystem::path& database) {
    // The clock reads now through this at each call, so changing the field also moves time for a
    // backend that is already running. The seed is passed twice, the second time for the secret
    // seeds.
    return std::make_unique<server::DevBackend>(
        server::DevBackend::Options{database, layoutsFolder(), seed, [this] { return now; }, settings, callLog, "", seed});
  }
  std::unique_ptr<server::DevBackend> makeBackend(std::uint64_t seed) { return makeBackend(seed, databaseFile()); }

  // CreateAccount is set, so an unknown device gets an account. Tests of refused logins build
  // their own bodies.
  static server::Json loginBody(const std::string& deviceId) {
    return server::Json{{"TitleId", "DEV"},
                        {"AndroidDeviceId", deviceId},
                        {"AndroidDevice", "Pixel"},
                        {"OS", "Android 14"},
                        {"CreateAccount", true}};
  }

  // Takes the backend as an argument so that a test can log in on one other than the fixture's
  // own. The ticket is empty because none exists before login.
  Session login(const std::string& deviceId, server::DevBackend& on) {
    const server::WireReply reply = on.handle(server::DevBackend::loginPath, "", loginBody(deviceId));
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    const server::Json& data = reply.body["data"];
    return Session{deviceId, data.value("PlayFabId", ""), data.value("SessionTicket", ""),
                   data.value("NewlyCreated", false)};
  }
  Session login(const std::string& deviceId) { return login(deviceId, *backend); }

  // Used for direct calls and for HTTP alike, so both ways send the same body.
  static server::Json request(const std::string& function, server::Json parameters) {
    return server::Json{{"FunctionName", function}, {"FunctionParameter", std::move(parameters)}};
  }

  // Returns the raw reply without checking it, for tests that expect an error or look at the
  // status themselves.
  server::WireReply execute(const Session& session, const std::string& function,
                            server::Json parameters = server::Json::object()) {
    return backend->handle(server::DevBackend::executePath, session.ticket, request(function, std::move(parameters)));
  }

  // The function result of a call that must succeed.
  server::Json call(const Session& session, const std::string& function,
                    server::Json parameters = server::Json::object()) {
    const server::WireReply reply = execute(session, function, std::move(parameters));
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_TRUE(reply.body["data"].contains("FunctionResult")) << reply.body.dump();
    // A missing result becomes an empty object after the failure is recorded, so a later action()
    // gives null.
    return reply.body["data"].value("FunctionResult", server::Json::object());
  }

  // The first game action of that name in a result, or null.
  static server::Json action(const server::Json& result, std::string_view name) {
    // A result without gameActions is treated as having none.
    for (const server::Json& gameAction : result.value("gameActions", server::Json::array())) {
      if (gameAction.value("actionName", "") == name) return gameAction;
    }
    return nullptr;
  }

  static std::vector<server::BoardTile> tilesOf(const server::Json& gameAction, const char* key = "board") {
    return server::fromBoardDescription(gameAction.at(key));
  }

  // A search that finds nothing records a failure and returns an empty list, so the caller goes on
  // with a report of no moves.
  static std::vector<int> solve(const std::vector<server::BoardTile>& tiles) {
    BoardSolver solver(tiles);
    auto progress = solver.solve();
    EXPECT_TRUE(progress.has_value());
    return progress.value_or(std::vector<int>{});
  }

  server::Json endGame(const Session& session, const std::vector<int>& progress, bool gpm = false) {
    server::Json parameters{{"cached", false}, {"relevantAds", false}, {"gameProgress", progressJson(progress)}};
    // The key is left out unless asked for, so the default request does not mention gpm at all.
    if (gpm) parameters["gpm"] = true;
    return call(session, "endGame", std::move(parameters));
  }

  server::Json shuffle(const Session& session, const std::vector<int>& progress) {
    return call(session, "shuffleGame", server::Json{{"gameProgress", progressJson(progress)}});
  }

  server::Json newGame(const Session& session) {
    return call(session, "newGame",
                server::Json{{"gameProgress", server::Json::array()},
                             {"cached", false},
                             {"relevantAds", false},
                             {"loadingTooltip", "tip"},
                             {"gpNoInARow", 0}});
  }

  // The same call sent by `callers` connections at once over HTTP on 127.0.0.1; a reply of
  // status 0 when none came.
  std::vector<server::WireReply> callAtOnce(const Session& session, const std::string& function,
                                            const server::Json& parameters, std::size_t callers) {
    server::BackendHttpServer http(*backend);
    // Port 0 lets the system pick a free port, which the clients then read from http.port().
    EXPECT_TRUE(http.start(0));
    const std::string body = request(function, parameters).dump();
    // Filled before the threads start, so a slot nobody writes keeps status 0 and the vector never
    // moves while threads write to it.
    std::vector<server::WireReply> replies(callers, server::WireReply{0, {}});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < callers; ++i) {
      // The index is captured by value because the loop changes it while threads run. The rest is
      // captured by reference and outlives them.
      threads.emplace_back([&, i] {
        httplib::Client client("127.0.0.1", http.port());
        const auto reply = client.Post(std::string(server::DevBackend::executePath),
                                       httplib::Headers{{"X-Authorization", session.ticket}}, body, "application/json");
        // Parsing with exceptions off turns a malformed body into a discarded value. An exception
        // leaving the thread would end the whole test program.
        if (reply) replies[i] = {reply->status, server::Json::parse(reply->body, nullptr, false)};
      });
    }
    // The threads refer to the server, body and replies of this function, so they must end before
    // it returns.
    for (std::thread& thread : threads) thread.join();
    return replies;
  }

  // Balances and ledger as stored, read through a second connection.
  struct Books {
    server::Account account;
    std::int64_t satoshiLedger = 0;
    std::int64_t gemLedger = 0;
    std::size_t entries = 0;
  };

  // Opens its own connection, so it sees only what has been committed. The account is looked up by
  // device id, not by ticket.
  Books books(const Session& session) {
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    const auto account = store.findAccountByDevice(session.deviceId);
    EXPECT_TRUE(account.has_value());
    // EXPECT only records the failure, so this return keeps the missing account from being
    // dereferenced below.
    if (!account) return {};
    return Books{*account, store.ledgerSum(account->id, server::Currency::satoshis),
                 store.ledgerSum(account->id, server::Currency::gems), store.ledger(account->id).size()};
  }

  // Members are destroyed in reverse order: the backend goes first, while the settings, clock
  // value and log it was made with still exist, and the folder holding its database goes last.
  testing_support::TemporaryFolder folder;
  std::int64_t now = 1'700'000'000;
  // The settings and the call log of backends made from now on.
  server::BackendSettings settings;
  std::function<void(const std::string&)> callLog;
  std::unique_ptr<server::DevBackend> backend;
};

}  // namespace servertest
