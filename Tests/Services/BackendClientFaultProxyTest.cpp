/*
 * Runs the backend client against a proxy that makes calls fail in a chosen way before or after
 * they reach a scripted backend. Each case makes one call, runs frames until it ends, then
 * compares the error the client reports with the number of requests seen by the backend and by the
 * proxy. The two counts tell a call that was lost from one that was carried out but whose reply
 * was lost.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "BackendOutcome.h"
#include "BackendSupport/FaultProxy.h"
#include "Services/BackendClient.h"
#include "Services/HttpTransport.h"
#include "Support/Harness.h"
#include "GameSupport/ScriptedBackendServer.h"

namespace {

using services::BackendClient;
using services::ExecuteResult;
using services_tests::Outcome;
using testing_support::Harness;
using testing_support::ScriptedBackendServer;

struct ProxyFaultCase {
  const char* name;
  // The relative chance of each kind of fault. A single 1 among zeros leaves only that kind to be
  // picked.
  std::array<double, 4> faultWeights;
  std::string errorName;
  bool retryable;
  std::size_t backendRequests;
};

class BackendClientFaultProxyTest : public ::testing::TestWithParam<ProxyFaultCase> {};

// The client sees each failure once, as the error the game handles (retried at once or offered
// again in a popup), and never sends the call a second time by itself: a call the backend did
// carry out is not carried out twice.
TEST_P(BackendClientFaultProxyTest, AFailedCallIsReportedOnceAndNotSentAgainBehindTheGame) {
  const ProxyFaultCase& fault = GetParam();
  Harness harness;
  ScriptedBackendServer backend;
  // The backend would answer properly, so an error can only come from the proxy.
  backend.script({BackendClient::executePath, "endGame", true},
                 ScriptedBackendServer::functionResult("endGame", R"({"gameActions":[]})"));
  // A share of 1 makes the proxy fail every call, which keeps the cases free of chance.
  const servertest::FaultProxy proxy(backend.port(), {.failureShare = 1, .faultWeights = fault.faultWeights});
  BackendClient client("MJTEST", std::make_unique<services::HttpTransport>(services::HttpTransport::Options{
                                     "http://127.0.0.1:" + std::to_string(proxy.port())}));
  Outcome<ExecuteResult> ended;
  client.executeCloudScript("endGame", engine::Json::object(), std::nullopt, ended.onSuccess(), ended.onError());
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return ended.done(); }));

  ASSERT_TRUE(ended.error);
  EXPECT_EQ(ended.error->errorName, fault.errorName);
  EXPECT_EQ(ended.error->retryable(), fault.retryable);
  // With the reply dropped after the backend this is 1 although the client reports an error: the
  // call took effect, so sending it again could apply it twice.
  EXPECT_EQ(backend.requestCount(), fault.backendRequests);
  EXPECT_EQ(proxy.counts().calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BackendClientFaultProxyTest,
    ::testing::Values(ProxyFaultCase{"Refused", {1, 0, 0, 0}, "ServiceUnavailable", true, 0},
                      ProxyFaultCase{"DroppedBeforeTheBackend", {0, 0, 1, 0}, "ConnectionError", false, 0},
                      ProxyFaultCase{"DroppedAfterTheBackend", {0, 0, 0, 1}, "ConnectionError", false, 1}),
    [](const ::testing::TestParamInfo<ProxyFaultCase>& info) { return std::string(info.param.name); });

}  // namespace
