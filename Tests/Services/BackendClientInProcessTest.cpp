/*
 * Drives BackendClient against a DevBackend running in the test's own process, and once against a
 * second one served over HTTP. A call is given the success and error handlers of an Outcome, the
 * harness turns frames until the completion has run, and the test then reads the outcome. Clients
 * made on the fixture's database file share its accounts, so a second client on it stands for a
 * restarted backend. The handlers hold the address of their Outcome, which therefore has to stay
 * in place until the completion has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BackendOutcome.h"
#include "Server/BackendHttpServer.h"
#include "Server/DevBackend.h"
#include "Services/BackendClient.h"
#include "Services/HttpTransport.h"
#include "Platform/InProcessTransport.h"
#include "Support/Harness.h"
#include "GameSupport/ScriptedBackendServer.h"
#include "Support/TemporaryFolder.h"

namespace {

using services::BackendClient;
using services::BackendErrorCode;
using services::ExecuteResult;
using services::LoginResult;
using services_tests::Outcome;
using testing_support::Harness;
using testing_support::TemporaryFolder;
using Json = engine::Json;

const services::LoginWithAndroidDeviceIDRequest device{"device-in-process", "Desktop x86_64", "Linux 6.1"};

server::DevBackend::Options backendOptions(const std::filesystem::path& databaseFile) {
  server::DevBackend::Options options;
  options.databaseFile = databaseFile;
  // Three steps up from Tests/Services/BackendClientInProcessTest.cpp give Tests/Services, Tests
  // and then the root that holds Assets, so moving this file to another depth breaks the path.
  options.layoutsDir = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Assets" / "Layouts";
  // A constant time keeps the clock from making two backends answer differently when their results
  // are compared.
  options.clock = [] { return std::int64_t{1'700'000'000}; };
  return options;
}

// The value's shape with each leaf replaced by its JSON type, so that 5 and 5u differ.
Json typesOf(const Json& value) {
  // type_name() is "number" for signed and unsigned alike, hence the mark: 5 becomes "number" and
  // 5u becomes "number+".
  if (!value.is_structured()) return value.type_name() + std::string(value.type() == Json::value_t::number_unsigned ? "+" : "");
  Json shape = value.is_array() ? Json::array() : Json::object();
  for (auto item = value.begin(); item != value.end(); ++item) {
    if (value.is_array()) {
      shape.push_back(typesOf(*item));
    } else {
      shape[item.key()] = typesOf(*item);
    }
  }
  return shape;
}

// The results with the tiles of every dealt board left out: each account is dealt from a
// secret seed of its own, so two backends deal the same layout with other faces.
Json withoutTiles(Json results) {
  // Works on its own copy, so the caller can still compare the types of the full results. A null
  // result, as an unknown function gives, is skipped; in an object without "gameActions" the
  // lookup adds a null, which the inner loop passes over.
  for (Json& result : results) {
    if (!result["result"].is_object()) continue;
    for (Json& gameAction : result["result"]["gameActions"]) gameAction.erase("board");
  }
  return results;
}

std::unique_ptr<BackendClient> inProcessClient(const std::filesystem::path& databaseFile) {
  return std::make_unique<BackendClient>(
      "MJDEV", std::make_unique<InProcessTransport>(backendOptions(databaseFile)));
}

class BackendClientInProcessTest : public ::testing::Test {
 protected:
  // One frame is enough for the in-process transport only; a call over HTTP has to be waited for
  // with runFramesUntil.
  Outcome<LoginResult> logIn(BackendClient& backend) {
    Outcome<LoginResult> login;
    backend.loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
    harness.frames(1);
    return login;
  }

  Outcome<ExecuteResult> call(BackendClient& backend, const std::string& functionName) {
    Outcome<ExecuteResult> outcome;
    backend.executeCloudScript(functionName, Json::object(), std::nullopt, outcome.onSuccess(), outcome.onError());
    harness.frames(1);
    return outcome;
  }

  Harness harness;
  TemporaryFolder folder;
  // Built from folder, so it has to be declared after it.
  std::filesystem::path databaseFile = folder.path() / "backend.sqlite";
};

TEST_F(BackendClientInProcessTest, CompletionArrivesOnTheNextFrame) {
  const auto client = inProcessClient(databaseFile);
  Outcome<LoginResult> login;
  const std::int64_t calledIn = harness.engine().clock().frameCount;
  client->loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
  // The completion must not run inside the call, even though the backend needs no network.
  EXPECT_FALSE(login.done());
  harness.frames(1);
  ASSERT_TRUE(login.result);
  EXPECT_EQ(login.frame, calledIn + 1);
}

TEST_F(BackendClientInProcessTest, AccountSurvivesARestartOfTheBackend) {
  std::string firstId;
  {
    const auto client = inProcessClient(databaseFile);
    const auto login = logIn(*client);
    ASSERT_TRUE(login.result);
    EXPECT_TRUE(login.result->newlyCreated);
    firstId = login.result->playFabId;
  }
  const auto client = inProcessClient(databaseFile);
  const auto login = logIn(*client);
  ASSERT_TRUE(login.result);
  EXPECT_FALSE(login.result->newlyCreated);
  EXPECT_EQ(login.result->playFabId, firstId);
}

TEST_F(BackendClientInProcessTest, CallWithoutLoginIsNotAuthenticated) {
  const auto client = inProcessClient(databaseFile);
  const auto executed = call(*client, "getConfig");
  ASSERT_TRUE(executed.error);
  EXPECT_EQ(executed.error->errorCode, BackendErrorCode::NotAuthenticated);
  EXPECT_EQ(executed.error->httpCode, 401);
  EXPECT_FALSE(executed.error->retryable());
}

TEST_F(BackendClientInProcessTest, LoggedInCallRunsTheCloudFunction) {
  const auto client = inProcessClient(databaseFile);
  ASSERT_TRUE(logIn(*client).result);
  const auto config = call(*client, "getConfig");
  ASSERT_TRUE(config.result);
  EXPECT_EQ(config.result->functionName, "getConfig");
  EXPECT_TRUE(config.result->functionResult.is_object());
  EXPECT_FALSE(config.result->scriptError);

  // An unknown function is not a failed call: it arrives through onSuccess with a null
  // functionResult, and the fault is in scriptError.
  const auto unknown = call(*client, "noSuchFunction");
  ASSERT_TRUE(unknown.result);
  EXPECT_TRUE(unknown.result->functionResult.is_null());
  ASSERT_TRUE(unknown.result->scriptError);
  EXPECT_FALSE(unknown.result->scriptError->error.empty());
}

TEST_F(BackendClientInProcessTest, DestroyedClientDropsItsCompletions) {
  auto client = inProcessClient(databaseFile);
  Outcome<LoginResult> login;
  client->loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
  client.reset();
  // The completion would have arrived on the first of these frames; the second leaves room for a
  // late one.
  harness.frames(2);
  EXPECT_FALSE(login.done());
}

// Both transports must hand the game the same values, JSON number types included.
TEST_F(BackendClientInProcessTest, InProcessAndHttpGiveTheSameResults) {
  const auto inProcess = inProcessClient(databaseFile);
  // A database of its own makes the served backend start without accounts, as the in-process one
  // does, so both logins create one. It is declared before the server that uses it and so outlives
  // it.
  server::DevBackend served(backendOptions(folder.path() / "served.sqlite"));
  server::BackendHttpServer http(served);
  // Port 0 lets the system pick a free port, which is read back through port() for the client's
  // address.
  ASSERT_TRUE(http.start(0));
  BackendClient overHttp("MJDEV", std::make_unique<services::HttpTransport>(services::HttpTransport::Options{
                                      "http://127.0.0.1:" + std::to_string(http.port())}));

  const auto run = [this](BackendClient& client) {
    Outcome<LoginResult> login;
    client.loginWithAndroidDeviceID(device, login.onSuccess(), login.onError());
    // An HTTP answer takes an unknown number of frames, so both clients wait for the outcome
    // rather than for a fixed count.
    EXPECT_TRUE(testing_support::ScriptedBackendServer::runFramesUntil(harness, [&] { return login.done(); }));
    Json results = Json::array();
    for (const char* name : {"getConfig", "refreshGameStatus", "noSuchFunction"}) {
      Outcome<ExecuteResult> executed;
      client.executeCloudScript(name, Json::object(), std::nullopt, executed.onSuccess(), executed.onError());
      EXPECT_TRUE(testing_support::ScriptedBackendServer::runFramesUntil(harness, [&] { return executed.done(); }));
      // A failed call turns the whole run into null. The check on inProcessResults below stops two
      // failed runs from passing as equal.
      if (!executed.result) return Json(nullptr);
      results.push_back(Json{{"result", executed.result->functionResult},
                             {"error", executed.result->scriptError ? executed.result->scriptError->message : ""}});
    }
    return results;
  };
  const Json inProcessResults = run(*inProcess);
  const Json httpResults = run(overHttp);
  ASSERT_FALSE(inProcessResults.is_null());
  EXPECT_EQ(withoutTiles(inProcessResults), withoutTiles(httpResults));
  // Json compares 5 and 5u as equal, so the types need a comparison of their own. The tiles stay
  // in here, since only their values differ.
  EXPECT_EQ(typesOf(inProcessResults), typesOf(httpResults));
}

}  // namespace
