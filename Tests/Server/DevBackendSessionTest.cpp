/*
 * Checks what surrounds the game itself: logins, tickets, error replies, the call log and what
 * outlasts a restart. Most tests log in through the fixture and then send either a normal call or
 * a deliberately wrong one straight to handle(), comparing the reply with the exact wire form.
 * Where the reply alone proves too little, they read the database through books() or a second
 * connection. The log and restart tests swap the fixture's backend for a new one on the same file.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "DevBackendFixture.h"
#include "Server/SqliteDatabase.h"

namespace {

using server::Json;
using servertest::DevBackendFixture;

class DevBackendSessionTest : public DevBackendFixture {};

// The status is checked twice, on the reply and as code in its body. The errorCode is a separate
// number: a missing ticket gives 401 in both places and 1074 here.
void expectError(const server::WireReply& reply, int status, const std::string& error, int code) {
  EXPECT_EQ(reply.status, status);
  EXPECT_EQ(reply.body.value("code", 0), status);
  EXPECT_EQ(reply.body.value("error", ""), error);
  EXPECT_EQ(reply.body.value("errorCode", 0), code);
  EXPECT_TRUE(reply.body.contains("status"));
  EXPECT_TRUE(reply.body["errorMessage"].is_string());
}

TEST_F(DevBackendSessionTest, LoginCreatesTheAccountOnceAndIssuesAFreshTicketEachTime) {
  const Session first = login("device-1");
  const Session second = login("device-1");
  EXPECT_TRUE(first.newlyCreated);
  EXPECT_FALSE(second.newlyCreated);
  EXPECT_EQ(first.playFabId, second.playFabId);
  EXPECT_EQ(first.playFabId.size(), 16u);
  EXPECT_EQ(first.playFabId.find_first_not_of("0123456789ABCDEF"), std::string::npos) << first.playFabId;
  // A ticket is 81 characters long: 16, a dash and 64 more. The next check skips the first 16 and
  // allows only dashes and upper-case hex digits in the rest.
  EXPECT_EQ(first.ticket.size(), 16u + 1 + 64);
  EXPECT_EQ(first.ticket.substr(16).find_first_not_of("-0123456789ABCDEF"), std::string::npos) << first.ticket;
  EXPECT_NE(first.ticket, second.ticket);
  EXPECT_NE(login("device-2").playFabId, first.playFabId);
  // The second login must not end the first session, so both tickets are tried after both were
  // issued.
  EXPECT_EQ(execute(first, "getConfig").status, 200);
  EXPECT_EQ(execute(second, "getConfig").status, 200);
}

TEST_F(DevBackendSessionTest, LoginReplyHasTheWireShape) {
  // Calls handle() directly because login() keeps only the fields and drops the envelope checked
  // here.
  const server::WireReply reply = backend->handle(server::DevBackend::loginPath, "", loginBody("device-1"));
  // Compares text to pin the order of the keys too. The 36 characters run up to the P of the first
  // key in data, and a JSON type that sorted its keys would put data before status.
  EXPECT_EQ(reply.body.dump().substr(0, 36), R"({"code":200,"status":"OK","data":{"P)");
  const Json& data = reply.body["data"];
  EXPECT_EQ(data.size(), 3u);
  EXPECT_TRUE(data["PlayFabId"].is_string());
  EXPECT_TRUE(data["NewlyCreated"].is_boolean());
  EXPECT_TRUE(data["SessionTicket"].is_string());
}

TEST_F(DevBackendSessionTest, TicketsAreStoredOnlyAsHashes) {
  const Session session = login("device-1");
  server::SqliteDatabase database(databaseFile());
  auto statement = database.prepare("SELECT COUNT(*) FROM sessions WHERE ticket_hash = ?1");
  // Looks for the plain ticket in the hash column. Finding no row, although the login has just
  // stored a session, shows that the column holds something else.
  statement.bind(1, session.ticket);
  // COUNT(*) yields a row even when nothing matches, so a failed step means a broken query and not
  // an empty result.
  ASSERT_TRUE(statement.step());
  EXPECT_EQ(statement.columnInt(0), 0);
}

TEST_F(DevBackendSessionTest, LoginRefusesBadRequests) {
  // In turn, the body is not an object, the device id is missing, empty, a number and 257
  // characters long. All five get the same answer.
  expectError(backend->handle(server::DevBackend::loginPath, "", Json::array()), 400, "InvalidParams", 1000);
  expectError(backend->handle(server::DevBackend::loginPath, "", Json{{"CreateAccount", true}}), 400,
              "InvalidParams", 1000);
  expectError(backend->handle(server::DevBackend::loginPath, "", Json{{"AndroidDeviceId", ""}}), 400,
              "InvalidParams", 1000);
  expectError(backend->handle(server::DevBackend::loginPath, "", Json{{"AndroidDeviceId", 42}}), 400,
              "InvalidParams", 1000);
  expectError(backend->handle(server::DevBackend::loginPath, "", Json{{"AndroidDeviceId", std::string(257, 'a')}}),
              400, "InvalidParams", 1000);
  // The id is well formed here, but CreateAccount is absent, so an unknown device is reported as
  // not found and no account is made for it.
  expectError(backend->handle(server::DevBackend::loginPath, "", Json{{"AndroidDeviceId", "new-device"}}), 400,
              "AccountNotFound", 1001);
}

TEST_F(DevBackendSessionTest, EveryCloudCallNeedsAKnownTicket) {
  const Session session = login("device-1");
  // A valid body, so the refusals that use it can come only from the ticket or the path.
  const Json body = request("getConfig", Json::object());
  expectError(backend->handle(server::DevBackend::executePath, "", body), 401, "NotAuthenticated", 1074);
  expectError(backend->handle(server::DevBackend::executePath, "not-a-ticket", body), 401, "NotAuthenticated", 1074);
  // A real ticket with one character added must fail, so matching only the beginning is not
  // enough.
  expectError(backend->handle(server::DevBackend::executePath, session.ticket + "x", body), 401, "NotAuthenticated",
              1074);
  // From here on the ticket is valid, so the call gets past the login check and is refused for its
  // body or path.
  expectError(backend->handle(server::DevBackend::executePath, session.ticket, Json{{"FunctionName", ""}}), 400,
              "InvalidParams", 1000);
  expectError(backend->handle(server::DevBackend::executePath, session.ticket,
                              Json{{"FunctionName", "getConfig"}, {"FunctionParameter", "text"}}),
              400, "InvalidParams", 1000);
  expectError(backend->handle("/Client/Other", session.ticket, body), 404, "APINotFound", 1011);
}

TEST_F(DevBackendSessionTest, EachTicketAnswersForItsOwnAccountOnly) {
  const Session alice = login("alice");
  const Session bob = login("bob");
  const Json aliceBoard = action(call(alice, "refreshGameStatus"), "new_game");
  const Json bobBoard = action(call(bob, "refreshGameStatus"), "new_game");
  ASSERT_FALSE(bobBoard.is_null());
  EXPECT_NE(bobBoard["gameID"], aliceBoard["gameID"]);
  // Games are numbered per account: Bob's first is 1 although Alice's was dealt before it.
  EXPECT_EQ(bobBoard["gameNumber"], 1u);

  // A report naming Alice's board, sent with Bob's ticket, credits nobody.
  const std::vector<int> solution = solve(tilesOf(aliceBoard));
  Json parameters{{"gameID", aliceBoard["gameID"]}, {"gameProgress", servertest::progressJson(solution)}};
  // The report is not an error: it answers 200 with a reward of 0, and the balances below show
  // that nothing was stored either.
  EXPECT_EQ(action(call(bob, "endGame", parameters), "collect_bitcoin")["saReward"], 0u);
  EXPECT_EQ(books(alice).account.satoshis, 0);
  EXPECT_EQ(books(bob).account.satoshis, 0);

  // Bob's own board still pays, so the refused report did not use it up.
  parameters = {{"gameID", bobBoard["gameID"]}, {"gameProgress", servertest::progressJson(solve(tilesOf(bobBoard)))}};
  EXPECT_GT(action(call(bob, "endGame", parameters), "collect_bitcoin")["saReward"], 0u);
  EXPECT_EQ(books(alice).account.satoshis, 0);
  // Alice's board is still open and resumable, so neither report from Bob ended it.
  EXPECT_EQ(action(call(alice, "refreshGameStatus"), "resume_game")["gameEnded"], false);
}

TEST_F(DevBackendSessionTest, EachCallIsOneLineOfTheLogWithFunctionCallerStatusAndTime) {
  std::vector<std::string> lines;
  // Has to be set before the next line, since the backend from SetUp was made without a log.
  callLog = [&lines](const std::string& line) { lines.push_back(line); };
  backend = makeBackend(7);
  const Session session = login("device-1");
  // The log shows only the first 8 of the id's 16 characters.
  const std::string caller = session.playFabId.substr(0, 8);
  execute(session, "getConfig");
  // With an unknown ticket there is no caller to name, so the line has a dash, but the function
  // name is still logged.
  backend->handle(server::DevBackend::executePath, "forged", request("refreshGameStatus", Json::object()));
  // A hundred opening brackets are not valid JSON, so no function name can be read. The line shows
  // the path instead, and a dash even though the ticket is good.
  backend->handleText(server::DevBackend::executePath, session.ticket, std::string(100, '['));
  // The line break in the path must come out as a question mark, or this one call would fill two
  // lines of the log.
  backend->handle("/Client/Other\nforged 200 line", session.ticket, Json::object());

  // These are only the beginnings of the lines. The time that follows differs from run to run, so
  // the loop checks just the start and the closing unit.
  const std::vector<std::string> expected = {"LoginWithAndroidDeviceID " + caller + " 200 ",
                                             "getConfig " + caller + " 200 ", "refreshGameStatus - 401 ",
                                             "/Client/ExecuteCloudScript - 400 ", "/Client/Other?forged 200 line - 404 "};
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i];
    EXPECT_TRUE(lines[i].ends_with(" ms")) << lines[i];
  }
}

TEST_F(DevBackendSessionTest, UnknownFunctionAnswersTheScriptErrorShape) {
  const Session session = login("device-1");
  // Uses execute() because call() insists on a FunctionResult, and here an Error object takes its
  // place while the status stays 200.
  const server::WireReply reply = execute(session, "noSuchFunction");
  EXPECT_EQ(reply.status, 200);
  const Json& data = reply.body["data"];
  EXPECT_EQ(data["FunctionName"], "noSuchFunction");
  EXPECT_FALSE(data.contains("FunctionResult"));
  ASSERT_TRUE(data["Error"].is_object());
  EXPECT_TRUE(data["Error"]["Error"].is_string());
  EXPECT_TRUE(data["Error"]["Message"].is_string());
  EXPECT_TRUE(data["Error"]["StackTrace"].is_string());
}

TEST_F(DevBackendSessionTest, StateSurvivesARestart) {
  const Session before = login("device-1");
  const Json dealt = action(call(before, "refreshGameStatus"), "new_game");
  // Destroys the old backend before the new one opens the file. Assigning directly would build the
  // new one while the old was still alive.
  backend.reset();
  backend = makeBackend(7);
  const Session after = login("device-1");
  EXPECT_FALSE(after.newlyCreated);
  EXPECT_EQ(after.playFabId, before.playFabId);
  // The ticket from before the restart still works, so sessions are read from the file and not
  // kept only in memory.
  EXPECT_EQ(execute(before, "getConfig").status, 200);
  // The open game must come back as resume_game with the same id and tiles. Since the seed is the
  // same, a freshly dealt board could look alike, so the kind of action matters too.
  const Json resumed = action(call(after, "refreshGameStatus"), "resume_game");
  ASSERT_FALSE(resumed.is_null());
  EXPECT_EQ(resumed["gameID"], dealt["gameID"]);
  EXPECT_EQ(resumed["board"], dealt["board"]);
}

}  // namespace
