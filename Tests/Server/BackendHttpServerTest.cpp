/*
 * Drives a DevBackend through a BackendHttpServer on a loopback port, with an httplib client as
 * the player's device. The fixture starts a server for each test on a port the system picks, and
 * post and login build the requests the tests send. Replies are checked on two levels: the HTTP
 * status, and the JSON body that failures carry as well. The tests cover login and cloud calls,
 * attestation tokens, malformed, deeply nested and oversized bodies, and the listening socket
 * itself, whose backlog is read back from the kernel.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DevBackendFixture.h"
#include "Server/AttestationTokens.h"
#include "Server/BackendHttpServer.h"

namespace {

using server::Json;

// A cloud call whose parameters nest objects until the body is `depth` levels deep.
std::string nestedCall(std::size_t depth) {
  // The outer object is level 1 and the innermost {} is the last level, so the loop adds depth - 2
  // objects. For depth 64 that is 62 nested objects, one {} and 63 closing braces for everything
  // but the {}. The depth must be at least 2, or the braces do not balance.
  std::string body = R"({"FunctionName":"getConfig","FunctionParameter":)";
  for (std::size_t level = 2; level < depth; ++level) body += R"({"d":)";
  body += "{}";
  return body + std::string(depth - 1, '}');
}

void expectErrorBody(const httplib::Result& response, int status, const std::string& error) {
  // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
  // check.
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, status);
  // With exceptions turned off a body that is not JSON parses to a discarded value, so the next
  // check fails and prints the text instead of throwing.
  const Json body = Json::parse(response->body, nullptr, false);
  ASSERT_TRUE(body.is_object()) << response->body;
  EXPECT_EQ(body["code"], static_cast<std::uint64_t>(status));
  EXPECT_TRUE(body["status"].is_string());
  EXPECT_EQ(body["error"], error);
  EXPECT_TRUE(body["errorCode"].is_number_unsigned());
  EXPECT_TRUE(body["errorMessage"].is_string());
}

// The backlog of this process's socket listening on the port, as the kernel keeps it.
std::optional<unsigned> listenBacklog(int port) {
  // Linux lists the process's open descriptors here, one entry per number. This finds the server's
  // socket without the server having to expose it.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_in address{};
    socklen_t length = sizeof address;
    int accepting = 0;
    socklen_t flagLength = sizeof accepting;
    // Files and other descriptors fail getsockname or the family check. Connections the server has
    // accepted share its local port, so SO_ACCEPTCONN is needed to tell the listening socket from
    // them.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET ||
        ntohs(address.sin_port) != port ||
        getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &flagLength) != 0 || !accepting) {
      continue;
    }
    // For a listening socket the kernel reports its backlog in tcpi_sacked.
    tcp_info info{};
    socklen_t infoLength = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0) return info.tcpi_sacked;
  }
  return std::nullopt;
}

class BackendHttpServerTest : public servertest::DevBackendFixture {
 protected:
  // The base SetUp runs first because the server is built on *backend. Port 0 lets the system
  // choose a free port, so the client can be made only after start, when port() is known.
  void SetUp() override {
    DevBackendFixture::SetUp();
    http = std::make_unique<server::BackendHttpServer>(*backend);
    ASSERT_TRUE(http->start(0));
    ASSERT_GT(http->port(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", http->port());
  }

  // The client goes first, so none of its connections is open when the server is destroyed, and
  // the server goes before the fixture's backend that it was built on.
  void TearDown() override {
    client.reset();
    http.reset();
  }

  // An empty ticket sends no X-Authorization header at all, rather than an empty one.
  httplib::Result post(const std::string& path, const std::string& body, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    return client->Post(path, headers, body, "application/json");
  }

  // Logs in over HTTP and returns the session ticket, or an empty string if no response or no
  // ticket came. It hides the fixture's own login, which has to be called with its class name.
  std::string login(const std::string& deviceId) {
    const auto response = post(std::string(server::DevBackend::loginPath), loginBody(deviceId).dump());
    EXPECT_TRUE(response);
    if (!response) return {};
    return Json::parse(response->body)["data"].value("SessionTicket", "");
  }

  std::unique_ptr<server::BackendHttpServer> http;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(BackendHttpServerTest, LogsInAndRunsACloudFunctionOverLoopback) {
  const std::string ticket = login("device-1");
  ASSERT_FALSE(ticket.empty());
  const auto response =
      post(std::string(server::DevBackend::executePath), request("getConfig", Json::object()).dump(), ticket);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->get_header_value("Content-Type"), "application/json");
  const Json body = Json::parse(response->body);
  EXPECT_FALSE(action(body["data"]["FunctionResult"], "get_config").is_null());

  // The in-process transport sees the very same body.
  const server::WireReply direct =
      backend->handle(server::DevBackend::executePath, ticket, request("getConfig", Json::object()));
  // Compares the dumped text, not the parsed values, so key order and number format must agree
  // between the two ways in.
  EXPECT_EQ(direct.body.dump(), response->body);
}

TEST_F(BackendHttpServerTest, ChecksTheTicketHeader) {
  login("device-1");
  // The first round sends no ticket header, the second a ticket that no login gave out. Both must
  // look alike to the caller.
  for (const char* ticket : {"", "forged"}) {
    const auto response =
        post(std::string(server::DevBackend::executePath), request("getConfig", Json::object()).dump(), ticket);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 401);
    const Json body = Json::parse(response->body);
    EXPECT_EQ(body["code"], 401u);
    EXPECT_EQ(body["error"], "NotAuthenticated");
    EXPECT_EQ(body["errorCode"], 1074u);
  }
}

// The fixture's backend signs with the empty default key, as mahjong-backend does when none is set.
TEST_F(BackendHttpServerTest, VerifiesAnAttestationTokenOfItsKeyOnceAndRefusesForgedOnes) {
  const auto verify = [&](const Json& body) {
    return post(std::string(server::DevBackend::verifyAppCheckTokenPath), body.dump());
  };
  const std::string player = DevBackendFixture::login("device-1").playFabId;
  const std::string issued = server::AttestationTokens("").issue(player, now);
  const auto accepted = verify({{"appCheckToken", issued}, {"playFabId", player}});
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 200);
  EXPECT_EQ(Json::parse(accepted->body)["data"]["valid"], true);

  std::string tampered = server::AttestationTokens("").issue(player, now);
  // Picks a last character that differs from the present one whatever it is: '0' becomes '1', and
  // anything else becomes '0'.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  // The token in `issued` is well signed but was redeemed above, so its refusal shows that one use
  // spends it.
  for (const std::string& forged : {issued, tampered, server::AttestationTokens("another key").issue(player, now),
                                    std::string("error"), std::string()}) {
    SCOPED_TRACE(forged);
    expectErrorBody(verify({{"appCheckToken", forged}, {"playFabId", player}}), 401, "NotAuthenticated");
  }
  // The signature and time of this token are right; it is refused because no such player exists.
  const std::string forAnyone = server::AttestationTokens("").issue("NOSUCHPLAYER", now);
  expectErrorBody(verify({{"appCheckToken", forAnyone}, {"playFabId", "NOSUCHPLAYER"}}), 401, "NotAuthenticated");
  // A request without playFabId is a bad request, 400, and is told apart from a token that fails,
  // 401.
  expectErrorBody(verify({{"appCheckToken", issued}}), 400, "InvalidParams");
}

TEST_F(BackendHttpServerTest, AnswersAnUnknownFunctionWithAScriptError) {
  const std::string ticket = login("device-1");
  const auto response =
      post(std::string(server::DevBackend::executePath), request("noSuchFunction", Json::object()).dump(), ticket);
  ASSERT_TRUE(response);
  // An error in the script is not an HTTP error: the call succeeds with 200, and the data holds
  // Error in place of FunctionResult.
  EXPECT_EQ(response->status, 200);
  const Json data = Json::parse(response->body)["data"];
  EXPECT_FALSE(data.contains("FunctionResult"));
  EXPECT_TRUE(data["Error"].contains("Message"));
}

TEST_F(BackendHttpServerTest, RefusesABodyThatIsNotJson) {
  const std::string ticket = login("device-1");
  for (const std::string_view path : {server::DevBackend::loginPath, server::DevBackend::executePath}) {
    // The JSON breaks off after the colon. The ticket is valid, so the 400 comes from the body and
    // not from the login check.
    const auto response = post(std::string(path), "{\"FunctionName\": ", ticket);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 400);
    const Json body = Json::parse(response->body);
    EXPECT_EQ(body["code"], 400u);
    EXPECT_EQ(body["error"], "InvalidParams");
    EXPECT_EQ(body["errorCode"], 1000u);
  }
}

TEST_F(BackendHttpServerTest, RefusesADeeplyNestedBodyAndStaysUp) {
  const std::string ticket = login("device-1");
  const std::string path(server::DevBackend::executePath);
  // 64 levels are the deepest body that is accepted and 65 the first refused. The 100,000 levels
  // go to both paths, and the plain call at the end shows that the server still answers.
  EXPECT_EQ(post(path, nestedCall(64), ticket)->status, 200);
  expectErrorBody(post(path, nestedCall(65), ticket), 400, "InvalidParams");
  expectErrorBody(post(path, nestedCall(100'000), ticket), 400, "InvalidParams");
  expectErrorBody(post(std::string(server::DevBackend::loginPath), nestedCall(100'000)), 400, "InvalidParams");
  EXPECT_EQ(post(path, request("getConfig", Json::object()).dump(), ticket)->status, 200);
}

TEST_F(BackendHttpServerTest, ErrorsOfTheHttpLayerCarryTheErrorJson) {
  // A GET on the login path gets the same 404 as an unknown path, not a 405.
  expectErrorBody(client->Get("/"), 404, "APINotFound");
  expectErrorBody(client->Get(std::string(server::DevBackend::loginPath)), 404, "APINotFound");
  // The body is 1,048,577 spaces, one byte more than 1 MiB, and is refused for its size before it
  // could be judged as JSON.
  expectErrorBody(post(std::string(server::DevBackend::loginPath), std::string((1 << 20) + 1, ' ')), 413,
                  "InvalidParams");
}

TEST_F(BackendHttpServerTest, ListensWithABacklogForABurstOfConnections) {
  const auto backlog = listenBacklog(http->port());
  ASSERT_TRUE(backlog.has_value());
  // Linux caps the requested backlog at its somaxconn setting, so this checks the value in force
  // and not the one asked for.
  EXPECT_GE(*backlog, 128u);
}

TEST_F(BackendHttpServerTest, StopsAndFreesThePort) {
  // Starting a running server is refused and leaves it running. After stop the client still aims
  // at the former port and gets no response, and the same object can be started again.
  EXPECT_FALSE(http->start(0));
  http->stop();
  EXPECT_EQ(http->port(), 0);
  EXPECT_FALSE(post(std::string(server::DevBackend::loginPath), loginBody("device-1").dump()));
  EXPECT_TRUE(http->start(0));
}

}  // namespace
