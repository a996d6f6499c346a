#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>

#include "DevBackendFixture.h"
#include "Server/BackendHttpServer.h"

namespace {

using server::Json;

class BackendHttpServerTest : public servertest::DevBackendFixture {
 protected:
  void SetUp() override {
    DevBackendFixture::SetUp();
    http = std::make_unique<server::BackendHttpServer>(*backend);
    ASSERT_TRUE(http->start(0));
    ASSERT_GT(http->port(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", http->port());
  }

  void TearDown() override {
    client.reset();
    http.reset();
  }

  httplib::Result post(const std::string& path, const std::string& body, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    return client->Post(path, headers, body, "application/json");
  }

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
  EXPECT_EQ(direct.body.dump(), response->body);
}

TEST_F(BackendHttpServerTest, ChecksTheTicketHeader) {
  login("device-1");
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

TEST_F(BackendHttpServerTest, AnswersAnUnknownFunctionWithAScriptError) {
  const std::string ticket = login("device-1");
  const auto response =
      post(std::string(server::DevBackend::executePath), request("noSuchFunction", Json::object()).dump(), ticket);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  const Json data = Json::parse(response->body)["data"];
  EXPECT_FALSE(data.contains("FunctionResult"));
  EXPECT_TRUE(data["Error"].contains("Message"));
}

TEST_F(BackendHttpServerTest, RefusesABodyThatIsNotJson) {
  const std::string ticket = login("device-1");
  for (const std::string_view path : {server::DevBackend::loginPath, server::DevBackend::executePath}) {
    const auto response = post(std::string(path), "{\"FunctionName\": ", ticket);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 400);
    const Json body = Json::parse(response->body);
    EXPECT_EQ(body["code"], 400u);
    EXPECT_EQ(body["error"], "InvalidParams");
    EXPECT_EQ(body["errorCode"], 1000u);
  }
}

TEST_F(BackendHttpServerTest, StopsAndFreesThePort) {
  EXPECT_FALSE(http->start(0));
  http->stop();
  EXPECT_EQ(http->port(), 0);
  EXPECT_FALSE(post(std::string(server::DevBackend::loginPath), loginBody("device-1").dump()));
  EXPECT_TRUE(http->start(0));
}

}  // namespace
