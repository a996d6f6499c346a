/*
 * Drives the backend client over real HTTP against a scripted server on this machine. A test
 * scripts replies by path, and by function name where needed, makes a call, then runs frames until
 * the outcome is done, because completions are delivered by frames. It then checks the decoded
 * result or error and, where the protocol matters, the requests the server recorded. The login
 * ticket is state that later calls on the same client depend on, so tests of calls to cloud
 * functions mostly log in first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BackendOutcome.h"
#include "Services/BackendClient.h"
#include "Services/HttpTransport.h"
#include "Support/Harness.h"
#include "GameSupport/ScriptedBackendServer.h"

namespace {

using services::BackendClient;
using services::BackendError;
using services::BackendErrorCode;
using services::ExecuteResult;
using services::LoginResult;
using testing_support::Harness;
using testing_support::ScriptedBackendServer;
using services_tests::Outcome;
using Json = engine::Json;

const services::LoginWithAndroidDeviceIDRequest device{"0123abcd", "Desktop x86_64", "Linux 6.1"};

// Holds a server and a client pointed at it. Tests that need another time-out derive from it and
// pass their own.
class BackendClientHttpTest : public ::testing::Test {
 protected:
  // Uses the server's URL, so the server must be a member declared before the client. In
  // destruction the client then goes first, while the server is still there.
  explicit BackendClientHttpTest(std::chrono::milliseconds timeout = std::chrono::seconds(30))
      : client("MJTEST", std::make_unique<services::HttpTransport>(
                             services::HttpTransport::Options{backend.baseUrl(), timeout})) {}

  template <class Result>
  void await(const Outcome<Result>& outcome) {
    // A fatal assertion returns only from the function it stands in, so callers still check the
    // result or error themselves before reading it.
    ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return outcome.done(); }));
  }

  // Leaves the client holding TICKET-1. The login it sends is also the first request the server
  // records, so tests that log in look at the last request for their own call.
  void logIn() {
    backend.script({BackendClient::loginPath}, ScriptedBackendServer::loginReply("PLAYER1", "TICKET-1"));
    Outcome<LoginResult> login;
    client.loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
    await(login);
    ASSERT_TRUE(login.result);
  }

  // Makes one call and runs frames until it is answered, so the outcome handed back is already
  // filled. Without a revision the call is unpinned.
  Outcome<ExecuteResult> call(const std::string& functionName, const Json& parameter = Json::object(),
                              std::optional<std::int32_t> revision = std::nullopt) {
    Outcome<ExecuteResult> outcome;
    client.executeCloudScript(functionName, parameter, revision, outcome.onSuccess(), outcome.onError());
    await(outcome);
    return outcome;
  }

  Harness harness;
  ScriptedBackendServer backend;
  BackendClient client;
};

TEST_F(BackendClientHttpTest, LoginThenCallSendTheProtocolBodiesAndTheTicket) {
  backend.script({BackendClient::loginPath}, ScriptedBackendServer::loginReply("PLAYER1", "TICKET-1", true));
  backend.script({BackendClient::executePath, "newGame"},
                 ScriptedBackendServer::functionResult("newGame", R"({"gameActions":[{"actionName":"new_game"}]})", 7));

  Outcome<LoginResult> login;
  // Noted before the call, so that the completion can be shown to belong to a strictly later
  // frame.
  const std::int64_t calledIn = harness.engine().clock().frameCount;
  client.loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
  EXPECT_FALSE(login.done()) << "a completion never runs inside the call";
  await(login);
  ASSERT_TRUE(login.result);
  EXPECT_EQ(login.result->playFabId, "PLAYER1");
  EXPECT_TRUE(login.result->newlyCreated);
  EXPECT_EQ(login.result->sessionTicket, "TICKET-1");
  EXPECT_EQ(login.thread, std::this_thread::get_id());
  EXPECT_GT(login.frame, calledIn);
  EXPECT_TRUE(client.isLoggedIn());

  // The three values differ in type on purpose of the body check below: a string, an unsigned zero
  // and a fraction must come out as "1.0.0", 0 and 0.5.
  const auto executed = call("newGame", Json{{"version", "1.0.0"}, {"gameID", 0u}, {"atv", 0.5}}, 7);
  ASSERT_TRUE(executed.result);
  EXPECT_EQ(executed.result->functionName, "newGame");
  EXPECT_EQ(executed.result->revision, 7);
  EXPECT_EQ(executed.result->functionResult.dump(), R"({"gameActions":[{"actionName":"new_game"}]})");
  EXPECT_FALSE(executed.result->scriptError);

  const auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/Client/LoginWithAndroidDeviceID");
  // Bodies are compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(requests[0].bodyText,
            R"({"TitleId":"MJTEST","AndroidDeviceId":"0123abcd","AndroidDevice":"Desktop x86_64","OS":"Linux 6.1",)"
            R"("CreateAccount":true})");
  // No ticket exists before the first login, so the header must be absent and not merely empty.
  EXPECT_FALSE(requests[0].header("X-Authorization"));
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[1].path, "/Client/ExecuteCloudScript");
  EXPECT_EQ(requests[1].bodyText,
            R"({"FunctionName":"newGame","FunctionParameter":{"version":"1.0.0","gameID":0,"atv":0.5},)"
            R"("SpecificRevision":7})");
  EXPECT_EQ(requests[1].header("x-authorization"), "TICKET-1");
}

TEST_F(BackendClientHttpTest, UnpinnedCallSendsNoRevision) {
  logIn();
  backend.script({BackendClient::executePath}, ScriptedBackendServer::functionResult("getConfig", "{}"));
  call("getConfig");
  const auto sent = backend.requests().back().body;
  EXPECT_FALSE(sent.contains("SpecificRevision"));
}

TEST_F(BackendClientHttpTest, ScriptErrorArrivesAsResultWithoutFunctionResult) {
  logIn();
  backend.script({BackendClient::executePath},
                 ScriptedBackendServer::scriptError("endGame", "JavascriptException", "boom", "at endGame (line 3)"));
  // The HTTP call itself succeeded and only the script failed, so this arrives through the success
  // callback. Callers must look at scriptError before they use functionResult, which is null here.
  const auto executed = call("endGame");
  ASSERT_TRUE(executed.result);
  EXPECT_TRUE(executed.result->functionResult.is_null());
  ASSERT_TRUE(executed.result->scriptError);
  EXPECT_EQ(executed.result->scriptError->error, "JavascriptException");
  EXPECT_EQ(executed.result->scriptError->message, "boom");
  EXPECT_EQ(executed.result->scriptError->stackTrace, "at endGame (line 3)");
}

// A cloud function result whose one game action nests objects `depth` levels deep.
ScriptedBackendServer::Reply deeplyNestedResult(std::size_t depth) {
  // Depth 2 gives {"actionName":"new_game","board":{"d":{"d":null}}}: one closing brace for each
  // level and one for the action. The text is well formed at any depth, so a refusal can only be
  // due to the nesting.
  std::string action = R"({"actionName":"new_game","board":)";
  for (std::size_t level = 0; level < depth; ++level) action += R"({"d":)";
  action += "null" + std::string(depth, '}') + "}";
  return {200, R"({"code":200,"status":"OK","data":{"FunctionName":"newGame","Revision":1,"FunctionResult":)"
               R"({"gameActions":[)" + action + "]}}}"};
}

TEST_F(BackendClientHttpTest, AQuickCallIsAnsweredBeforeASlowOneSentInTheSameFrame) {
  logIn();
  auto slow = ScriptedBackendServer::functionResult("refreshGameStatus", "{}");
  // Long enough that the quick reply comes first even on a busy machine. A client that sent its
  // calls one after another would give the opposite order.
  slow.delay = std::chrono::milliseconds(1500);
  backend.script({BackendClient::executePath, "refreshGameStatus"}, slow);
  backend.script({BackendClient::executePath, "getConfig"}, ScriptedBackendServer::functionResult("getConfig", "{}"));

  std::vector<std::string> answered;
  // The slow call is sent first, so the expected order is the reverse of the sending order. A
  // failure is recorded too: the wait for two answers then still ends, and the comparison shows
  // the message.
  for (const char* functionName : {"refreshGameStatus", "getConfig"}) {
    client.executeCloudScript(
        functionName, Json::object(), std::nullopt,
        [&answered, functionName](const ExecuteResult&) { answered.emplace_back(functionName); },
        [&answered](const BackendError& error) { answered.push_back("failed: " + error.errorMessage); });
  }
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return answered.size() == 2; }));
  EXPECT_EQ(answered, (std::vector<std::string>{"getConfig", "refreshGameStatus"}));
}

// A reply and the error it must decode to. httpStatus is empty where the body could not be read,
// since the status name comes from the body, while httpCode comes from the reply itself.
struct ErrorCase {
  const char* name;
  ScriptedBackendServer::Reply reply;
  int httpCode;
  std::string httpStatus;
  int errorNumber;
  std::string errorName;
  bool retryable;
};

// Takes the parameter through WithParamInterface because the fixture is already a Test.
// TestWithParam would bring in a second Test base.
class BackendErrorDecodingTest : public BackendClientHttpTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BackendErrorDecodingTest, FailedCallGivesTheBackendsError) {
  const ErrorCase& expected = GetParam();
  // Logging in first keeps the scripted reply the only cause of the failure.
  logIn();
  backend.script({BackendClient::executePath}, expected.reply);
  const auto executed = call("newGame");
  ASSERT_TRUE(executed.error);
  EXPECT_EQ(executed.error->httpCode, expected.httpCode);
  EXPECT_EQ(executed.error->httpStatus, expected.httpStatus);
  // The number is checked apart from the name because a code the client does not know, such as
  // 4242, must still reach the caller with both intact.
  EXPECT_EQ(executed.error->errorNumber(), expected.errorNumber);
  EXPECT_EQ(executed.error->errorName, expected.errorName);
  EXPECT_EQ(executed.error->retryable(), expected.retryable);
}

// The first four replies carry a readable error, whose number and name are kept; of these only
// 1123 and 1199 may be retried. The last three cannot be read as a valid reply and all become
// number 2, ConnectionError, not retryable. Their HTTP code is still reported, even when it is
// 200: a success code alone does not make a call succeed.
INSTANTIATE_TEST_SUITE_P(
    Replies, BackendErrorDecodingTest,
    ::testing::Values(
        ErrorCase{"ServiceUnavailable",
                  ScriptedBackendServer::backendError(503, "ServiceUnavailable", "ServiceUnavailable", 1123, "down"),
                  503, "ServiceUnavailable", 1123, "ServiceUnavailable", true},
        ErrorCase{"RateLimit",
                  ScriptedBackendServer::backendError(429, "TooManyRequests", "APIClientRequestRateLimitExceeded", 1199,
                                                      "slow down"),
                  429, "TooManyRequests", 1199, "APIClientRequestRateLimitExceeded", true},
        ErrorCase{"NotAuthenticated",
                  ScriptedBackendServer::backendError(401, "Unauthorized", "NotAuthenticated", 1074, "who?"), 401,
                  "Unauthorized", 1074, "NotAuthenticated", false},
        ErrorCase{"UnknownCodeKeepsItsNumberAndName",
                  ScriptedBackendServer::backendError(400, "BadRequest", "SomethingNew", 4242, "new"), 400,
                  "BadRequest", 4242, "SomethingNew", false},
        ErrorCase{"HtmlBodyIsUnreadable", {502, "<html>Bad Gateway</html>"}, 502, "", 2, "ConnectionError", false},
        ErrorCase{"DeeplyNestedReplyIsUnreadable", deeplyNestedResult(100'000), 200, "", 2, "ConnectionError", false},
        ErrorCase{"SuccessWithoutDataIsUnreadable", ScriptedBackendServer::json(R"({"code":200,"status":"OK"})"), 200,
                  "", 2, "ConnectionError", false}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(BackendClientHttpTest, CallBeforeLoginSendsNoTicket) {
  backend.script({BackendClient::executePath},
                 ScriptedBackendServer::backendError(401, "Unauthorized", "NotAuthenticated", 1074, "no ticket"));
  // The client does not stop a call made without a login. It sends it without the header and
  // leaves the refusal to the backend.
  const auto executed = call("getConfig");
  ASSERT_TRUE(executed.error);
  EXPECT_EQ(executed.error->errorCode, BackendErrorCode::NotAuthenticated);
  EXPECT_FALSE(backend.requests().front().header("X-Authorization"));
}

class BackendClientTimeoutTest : public BackendClientHttpTest {
 protected:
  // Short enough to keep the test quick, against a reply that is held back for 10 seconds.
  BackendClientTimeoutTest() : BackendClientHttpTest(std::chrono::milliseconds(300)) {}
};

TEST_F(BackendClientTimeoutTest, SilentServerGivesNonRetryableErrorAfterTheTimeOut) {
  auto slow = ScriptedBackendServer::loginReply("PLAYER1", "TICKET-1");
  slow.delay = std::chrono::seconds(10);
  backend.script({BackendClient::loginPath}, slow);

  Outcome<LoginResult> login;
  const auto started = std::chrono::steady_clock::now();
  client.loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
  await(login);
  const auto waited = std::chrono::steady_clock::now() - started;

  ASSERT_TRUE(login.error);
  EXPECT_EQ(login.error->errorCode, BackendErrorCode::ConnectionError);
  EXPECT_FALSE(login.error->retryable());
  // No reply arrived, so there is no HTTP code to report.
  EXPECT_EQ(login.error->httpCode, 0);
  EXPECT_NE(login.error->errorMessage.find("timed out"), std::string::npos) << login.error->errorMessage;
  // The lower bound sits a little under the 300 ms time-out to allow for timer slack. The upper
  // one is far below the 10 second delay, so the wait must have been ended by the time-out and not
  // by the reply.
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, std::chrono::seconds(3));
  EXPECT_FALSE(client.isLoggedIn());
}

TEST_F(BackendClientHttpTest, DestroyingTheClientAbortsTheRequestUnderWay) {
  auto silent = ScriptedBackendServer::loginReply("PLAYER1", "TICKET-1");
  silent.delay = std::chrono::seconds(10);
  backend.script({BackendClient::loginPath}, silent);
  // A client of its own, so it can be destroyed in mid-test while the server and the harness live
  // on. It keeps the default time-out, which therefore cannot be what ends the request early.
  auto doomed = std::make_unique<BackendClient>(
      "MJTEST", std::make_unique<services::HttpTransport>(services::HttpTransport::Options{backend.baseUrl()}));
  Outcome<LoginResult> login;
  doomed->loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
  // Waits until the server has the request. Destroying the client sooner might only drop a call
  // that was never sent.
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return backend.requestCount() == 1; }));

  const auto started = std::chrono::steady_clock::now();
  doomed.reset();
  // The destructor must not sit out the 10 second reply, or closing the game would hang for as
  // long.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  // Gives a completion left in a queue the chance to run. The outcome outlives the client, so such
  // a late call would show up here.
  harness.frames(3);
  EXPECT_FALSE(login.done());
}

TEST(BackendClientRefusedTest, RefusedConnectionGivesNonRetryableError) {
  Harness harness;
  int closedPort = 0;
  {
    // Taking a port and giving it up again yields a number on which nothing listens any more, so
    // the connection is refused at once.
    const ScriptedBackendServer gone;
    closedPort = gone.port();
  }
  BackendClient client("MJTEST", std::make_unique<services::HttpTransport>(services::HttpTransport::Options{
                                     "http://127.0.0.1:" + std::to_string(closedPort)}));
  Outcome<LoginResult> login;
  client.loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return login.done(); }));
  ASSERT_TRUE(login.error);
  // The same error code as for a time-out: in both cases no reply came from the backend.
  EXPECT_EQ(login.error->errorCode, BackendErrorCode::ConnectionError);
  EXPECT_EQ(login.error->errorName, "ConnectionError");
  EXPECT_FALSE(login.error->retryable());
}

}  // namespace
