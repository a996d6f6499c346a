/*
 * Sends calls through the proxy to a local backend that counts them, then compares what the caller
 * got, what the backend saw and what the proxy tallied. The parameterised test forces one kind of
 * fault per case, while the last test runs many calls at a small failure share and checks the mix.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "BackendSupport/FaultProxy.h"
#include "Server/Json.h"

namespace servertest {
namespace {

// Answers every POST with a fixed body and counts what reached it.
class CountingBackend {
 public:
  CountingBackend() {
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      ++calls;
      lastTicket = request.get_header_value("X-Authorization");
      response.set_content(R"({"code":200,"status":"OK","data":{}})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  CountingBackend(const CountingBackend&) = delete;
  CountingBackend& operator=(const CountingBackend&) = delete;
  ~CountingBackend() {
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }

  std::atomic<int> calls = 0;
  // Written on a server thread without a lock, so read it only when no call can be under way, as
  // the test does after the proxy's scope has ended.
  std::string lastTicket;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

struct FaultCase {
  const char* name;
  double failureShare;
  // Weights in the order refuse, hold, drop before the backend, drop after it. A single non-zero
  // weight leaves the draw one outcome.
  std::array<double, 4> faultWeights;
  // The status the caller reads; none when no answer reached it.
  std::optional<int> status;
  int backendCalls;
};

class FaultProxyTest : public ::testing::TestWithParam<FaultCase> {};

// Every fault reaches the caller as it is meant to, and the backend carries the call out exactly
// when the fault comes after it: a client that sends the call again must not be paid twice.
TEST_P(FaultProxyTest, EachFaultReachesTheCallerAndTheBackendAsMeant) {
  const FaultCase& fault = GetParam();
  CountingBackend backend;
  std::optional<int> status;
  std::string body;
  FaultProxy::Counts counts;
  {
    // Gone before the checks, so whatever the proxy did has been done.
    const FaultProxy proxy(backend.port(), {.failureShare = fault.failureShare,
                                            .faultWeights = fault.faultWeights,
                                            .holdSeconds = 0.6,
                                            .seed = 1});
    httplib::Client client("127.0.0.1", proxy.port());
    // The client waits 200 ms and the proxy holds for 600 ms, so a held reply comes too late by a
    // wide margin.
    client.set_read_timeout(0, 200'000);
    const auto reply =
        client.Post("/Client/ExecuteCloudScript", {{"X-Authorization", "TICKET"}}, "{}", "application/json");
    if (reply) {
      status = reply->status;
      body = reply->body;
    }
    // Has to be read while the proxy lives. The call is tallied before it is forwarded, so it is
    // counted even if the client has given up.
    counts = proxy.counts();
  }

  // Two empty optionals compare equal, which is how the held and dropped cases assert that no
  // answer came.
  EXPECT_EQ(status, fault.status);
  EXPECT_EQ(backend.calls, fault.backendCalls);
  EXPECT_EQ(counts.calls, 1);
  EXPECT_EQ(counts.failures(), fault.failureShare > 0 ? 1 : 0);
  if (status == 503) {
    EXPECT_EQ(server::Json::parse(body).value("errorCode", 0), 1123) << "the backend's own retryable answer";
  }
  if (fault.backendCalls > 0) {
    EXPECT_EQ(backend.lastTicket, "TICKET");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultProxyTest,
    ::testing::Values(FaultCase{"NoneForwardsTheReply", 0, {2, 2, 1, 1}, 200, 1},
                      FaultCase{"RefuseAnswers503WithoutTheBackend", 1, {1, 0, 0, 0}, 503, 0},
                      FaultCase{"HoldKeepsTheReplyPastTheTimeOut", 1, {0, 1, 0, 0}, std::nullopt, 1},
                      FaultCase{"DropUnsentClosesBeforeTheBackend", 1, {0, 0, 1, 0}, std::nullopt, 0},
                      FaultCase{"DropAnsweredClosesAfterTheBackend", 1, {0, 0, 0, 1}, std::nullopt, 1}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(FaultProxyMixTest, AFivePercentShareUsesEveryFault) {
  CountingBackend backend;
  // A hold of zero seconds keeps 600 calls quick, and the fixed seed keeps the draws the same from
  // run to run.
  const FaultProxy proxy(backend.port(), {.failureShare = 0.05, .holdSeconds = 0, .seed = 7});
  httplib::Client client("127.0.0.1", proxy.port());
  for (int call = 0; call < 600; ++call) client.Post("/Client/ExecuteCloudScript", "{}", "application/json");
  const FaultProxy::Counts counts = proxy.counts();
  EXPECT_EQ(counts.calls, 600);
  EXPECT_GT(counts.refused, 0);
  EXPECT_GT(counts.held, 0);
  EXPECT_GT(counts.droppedUnsent, 0);
  EXPECT_GT(counts.droppedAnswered, 0);
  // 600 calls at 0.05 give 30 expected failures with a standard deviation of about 5.3, so the
  // allowed 15 to 45 is nearly three deviations each way.
  EXPECT_NEAR(counts.failures(), 30, 15);
}

}  // namespace
}  // namespace servertest
