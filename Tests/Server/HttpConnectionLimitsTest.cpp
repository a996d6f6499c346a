// What slow, idle, oversized and too many connections get from the backend's HTTP server, over
// real sockets on 127.0.0.1.

#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BackendSupport/SlowPeers.h"
#include "DevBackendFixture.h"
#include "Server/BackendHttpServer.h"

namespace {

using server::Json;
using servertest::SlowPeers;
using servertest::SocketHandle;
using Clock = std::chrono::steady_clock;

void setReceiveTimeout(const SocketHandle& socket, std::chrono::milliseconds wait) {
  timeval timeout{};
  timeout.tv_sec = wait.count() / 1000;
  timeout.tv_usec = (wait.count() % 1000) * 1000;
  ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

// What the server sends until it closes, waiting at most `wait` for each part.
std::string readUntilClosed(const SocketHandle& socket, std::chrono::milliseconds wait) {
  setReceiveTimeout(socket, wait);
  std::string received;
  char chunk[4096];
  ssize_t got = 0;
  while ((got = ::recv(socket.get(), chunk, sizeof chunk, 0)) > 0) received.append(chunk, static_cast<std::size_t>(got));
  return received;
}

// True when the server closed the connection within `wait`.
bool closedWithin(const SocketHandle& socket, std::chrono::milliseconds wait) {
  setReceiveTimeout(socket, wait);
  char byte = 0;
  return ::recv(socket.get(), &byte, 1, 0) == 0;
}

void sendText(const SocketHandle& socket, const std::string& text) {
  ASSERT_EQ(::send(socket.get(), text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

class HttpConnectionLimitsTest : public servertest::DevBackendFixture {
 protected:
  void serve(server::HttpLimits limits = {}) {
    http = std::make_unique<server::BackendHttpServer>(*backend, limits);
    ASSERT_TRUE(http->start(0));
  }

  // A login as a player's game sends it, on a connection of its own; its status, 0 when none came
  // within a second.
  int normalCall() const {
    httplib::Client client("127.0.0.1", http->port());
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(1, 0);
    client.set_write_timeout(1, 0);
    const auto reply =
        client.Post(std::string(server::DevBackend::loginPath), loginBody("device-1").dump(), "application/json");
    return reply ? reply->status : 0;
  }

  std::unique_ptr<server::BackendHttpServer> http;
};

TEST_F(HttpConnectionLimitsTest, ANormalCallIsAnsweredWithinASecondWhileHundredsOfSlowAndIdlePeersAreConnected) {
  // Both ends of 700 connections, and the server caps its connections by the limit it starts with.
  servertest::raiseDescriptorLimit();
  serve();
  const SlowPeers peers(http->port(), {.slowHeads = 300, .slowBodies = 100, .idle = 300});
  ASSERT_EQ(peers.connected(), 700u) << "both ends of each connection need a descriptor: is the hard limit below 1,500?";
  for (int call = 0; call < 3; ++call) {
    const auto started = Clock::now();
    EXPECT_EQ(normalCall(), 200);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
  }
}

TEST_F(HttpConnectionLimitsTest, ABodyDeclaredOverTheLimitIsAnswered413BeforeItIsSent) {
  serve();
  const SocketHandle socket = servertest::connectTo(http->port());
  const auto started = Clock::now();
  sendText(socket, "POST /Client/ExecuteCloudScript HTTP/1.1\r\nContent-Length: 10000000\r\n\r\n");
  const std::string reply = readUntilClosed(socket, std::chrono::milliseconds(1000));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
  ASSERT_TRUE(reply.starts_with("HTTP/1.1 413 ")) << reply;
  const Json body = Json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
  EXPECT_EQ(body["code"], 413u);
  EXPECT_EQ(body["error"], "InvalidParams");
}

TEST_F(HttpConnectionLimitsTest, APeerThatSendsItsWholeLongBodyReadsThe413) {
  serve();
  httplib::Client client("127.0.0.1", http->port());
  const auto reply = client.Post(std::string(server::DevBackend::executePath), std::string(10'000'000, ' '),
                                 "application/json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 413);
  EXPECT_EQ(Json::parse(reply->body)["error"], "InvalidParams");
}

TEST_F(HttpConnectionLimitsTest, DeadlinesCloseARequestSentTooSlowlyAndAConnectionLeftIdle) {
  server::HttpLimits limits;
  limits.requestTime = std::chrono::milliseconds(300);
  limits.idleTime = std::chrono::milliseconds(200);
  serve(limits);

  const SocketHandle idle = servertest::connectTo(http->port());
  EXPECT_TRUE(closedWithin(idle, std::chrono::milliseconds(1000)));

  // Sending a byte every 50 ms renews no deadline: the request as a whole is late.
  const SocketHandle trickling = servertest::connectTo(http->port());
  const auto started = Clock::now();
  sendText(trickling, "POST /Client/ExecuteCloudScript HTTP/1.1\r\n");
  bool closed = false;
  while (!closed && Clock::now() - started < std::chrono::seconds(2)) {
    closed = ::send(trickling.get(), "X", 1, MSG_NOSIGNAL) != 1 || closedWithin(trickling, std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(closed);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));

  // A connection kept alive after its reply is closed once idle too.
  const SocketHandle keptAlive = servertest::connectTo(http->port());
  const std::string body = loginBody("device-1").dump();
  sendText(keptAlive, "POST " + std::string(server::DevBackend::loginPath) + " HTTP/1.1\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body);
  const std::string reply = readUntilClosed(keptAlive, std::chrono::milliseconds(1000));
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 ")) << reply;
}

TEST_F(HttpConnectionLimitsTest, ConnectionsOverTheCapsAreRefusedAtOnce) {
  server::HttpLimits limits;
  limits.connections = 8;
  limits.connectionsPerPeer = 5;
  serve(limits);
  std::vector<SocketHandle> held;
  for (int i = 0; i < 5; ++i) held.push_back(servertest::connectTo(http->port(), "127.0.0.1"));
  for (int i = 0; i < 3; ++i) held.push_back(servertest::connectTo(http->port(), "127.0.0.2"));
  for (const SocketHandle& socket : held) EXPECT_FALSE(closedWithin(socket, std::chrono::milliseconds(20)));

  // One over the cap of its peer, then one over the cap of all.
  const SocketHandle overPeer = servertest::connectTo(http->port(), "127.0.0.1");
  EXPECT_TRUE(closedWithin(overPeer, std::chrono::milliseconds(500)));
  const SocketHandle overAll = servertest::connectTo(http->port(), "127.0.0.3");
  EXPECT_TRUE(closedWithin(overAll, std::chrono::milliseconds(500)));

  held.erase(held.begin());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(normalCall(), 200);
}

}  // namespace
