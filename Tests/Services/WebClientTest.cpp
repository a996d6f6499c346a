/*
 * Sends requests through the web client and the image downloader to a TLS test server, and checks
 * both ends: what the server received and what the caller got back. Each test gives its server a
 * handler that builds the reply, then calls exchange() or download(), which start the work and
 * spin harness frames until the result is in. The fixture owns the harness and the client, and the
 * derived fixtures reuse them with another time limit or with a server of their own. Where a
 * request must be refused, the server's list of received requests is the proof that nothing got
 * through.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Render/SpriteLoader.h"
#include "Engine/UI/AssetPaths.h"
#include "GameSupport/ScriptedBackendServer.h"
#include "GameSupport/TlsTestServer.h"
#include "Services/ImageDownloader.h"
#include "Services/WebClient.h"
#include "Support/Harness.h"

namespace {

using namespace std::chrono_literals;
using services::WebRequest;
using services::WebResponse;
using testing_support::TlsTestServer;

// Keeps the arrival order and the arriving values, but writes the names as the wanted list spells
// them, so a change of letter case on the way does not fail a comparison. Headers that were not
// asked for drop out. The values in the wanted list are ignored.
std::vector<std::string> namesIn(const std::vector<TlsTestServer::Header>& headers,
                                 const std::vector<WebRequest::Header>& wanted) {
  std::vector<std::string> names;
  for (const auto& [name, value] : headers) {
    // A name that stands twice in the wanted list would report every matching arrival twice, so
    // the lists passed in should name a header once.
    for (const auto& [wantedName, wantedValue] : wanted) {
      if (WebResponse::sameHeaderName(name, wantedName)) names.push_back(wantedName + "=" + value);
    }
  }
  return names;
}

class WebClientTest : public ::testing::Test {
 protected:
  // The default argument makes this a default constructor, which TEST_F needs, while a derived
  // fixture can still pass a shorter limit. Handing over the test server's certificate authority
  // is what lets a server with the trusted certificate pass.
  explicit WebClientTest(std::chrono::milliseconds timeout = 10s)
      : client(std::make_shared<services::WebClient>(
            services::WebClient::Options{timeout, TlsTestServer::certificateAuthority()})) {}

  // Sends and spins frames until the completion has run on the main thread.
  std::optional<WebResponse> exchange(WebRequest request) {
    // The completion captures this local by reference, so it has to run before the function
    // returns; the wait on has_value() puts the two in order.
    std::optional<WebResponse> answered;
    client->send(std::move(request), [&](const WebRequest&, const WebResponse& response) { answered = response; });
    testing_support::ScriptedBackendServer::runFramesUntil(harness, [&] { return answered.has_value(); });
    return answered;
  }

  // Declared before the client, so the fixture's hold on the client is released while the harness
  // still exists.
  testing_support::Harness harness;
  std::shared_ptr<services::WebClient> client;
};

// The name becomes the ending of the test's name, so it must be unique and made of letters, digits
// or underscores. The request's url stays empty here, because the host is known only once the test
// has started its server.
struct MethodCase {
  const char* name;
  WebRequest request;
};

class WebClientMethodTest : public WebClientTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(WebClientMethodTest, MethodHeadersInTheirOrderAndBodyArriveAsSentAndTheReplyHeadersComeBack) {
  TlsTestServer server(TlsTestServer::Certificate::trusted, [](const TlsTestServer::Request&) {
    return TlsTestServer::Reply{201, "{\"done\":true}", {{"X-Request-Id", "42"}}};
  });
  WebRequest request = GetParam().request;
  request.url = "https://" + server.host() + "/v1/thing?x=1";

  const std::optional<WebResponse> response = exchange(request);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->failure, "");
  EXPECT_EQ(response->status, 201);
  EXPECT_TRUE(response->isSuccess());
  EXPECT_EQ(response->body, "{\"done\":true}");
  // Asked for in lower case although the server sent "X-Request-Id": the lookup must not depend on
  // letter case.
  EXPECT_EQ(response->header("x-request-id"), "42");

  ASSERT_EQ(server.requests().size(), 1u);
  const TlsTestServer::Request arrived = server.requests().front();
  EXPECT_EQ(arrived.method, request.method);
  EXPECT_EQ(arrived.target, "/v1/thing?x=1");
  // A request without a body must look the same to the server as one with an empty body.
  EXPECT_EQ(arrived.body, request.body.value_or(""));
  std::vector<std::string> sent;
  for (const auto& [name, value] : request.headers) sent.push_back(name + "=" + value);
  // Comparing whole lists checks order, values and number at once. For putWithBody both sides are
  // "Accept=application/json", "Content-Type=application/json", "x-api-key=k3".
  EXPECT_EQ(namesIn(arrived.headers, request.headers), sent);
  // Catches a Content-Type that the client adds by itself: the get and bodilessPost cases set
  // none, so none may arrive, and putWithBody must deliver exactly one.
  const std::vector<WebRequest::Header> contentType = {{"Content-Type", ""}};
  EXPECT_EQ(namesIn(arrived.headers, contentType).size(), request.headerValues("Content-Type").size());
}

INSTANTIATE_TEST_SUITE_P(
    Methods, WebClientMethodTest,
    ::testing::Values(MethodCase{"get", {"GET", "", {{"x-api-key", "k1"}, {"Accept", "application/json"}}, std::nullopt}},
                      MethodCase{"bodilessPost",
                                 {"POST", "", {{"x-api-key", "k2"}, {"Accept", "application/json"}}, std::nullopt}},
                      MethodCase{"putWithBody",
                                 {"PUT",
                                  "",
                                  {{"Accept", "application/json"},
                                   {"Content-Type", "application/json"},
                                   {"x-api-key", "k3"}},
                                  "{\"tokenId\":9109}"}}),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

// The refusal has to come while the connection is being set up, so the caller sees a request
// without a response, not an HTTP error status, and the server records nothing.
TEST_F(WebClientTest, APeerWithAnUntrustedCertificateIsRefusedBeforeAnythingIsSent) {
  TlsTestServer server(TlsTestServer::Certificate::untrusted,
                       [](const TlsTestServer::Request&) { return TlsTestServer::Reply{}; });
  const std::optional<WebResponse> response = exchange({"GET", "https://" + server.host() + "/", {}, std::nullopt});
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->responded());
  EXPECT_FALSE(response->isSuccess());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebClientTest, AnAddressThatIsNotHttpsIsNotFetched) {
  TlsTestServer server(TlsTestServer::Certificate::trusted,
                       [](const TlsTestServer::Request&) { return TlsTestServer::Reply{}; });
  // The host is that of a running server, so the refusal comes from the scheme alone and not from
  // a failed connection.
  const std::optional<WebResponse> response = exchange({"GET", "http://" + server.host() + "/", {}, std::nullopt});
  ASSERT_TRUE(response);
  EXPECT_EQ(response->failure, "not an https address; not fetched");
  EXPECT_TRUE(server.requests().empty());
}

class ShortTimeoutWebClientTest : public WebClientTest {
 protected:
  ShortTimeoutWebClientTest() : WebClientTest(300ms) {}
};

TEST_F(ShortTimeoutWebClientTest, ARequestThatGetsNoAnswerEndsWithATimeOut) {
  // The false in the reply's last field keeps the answer back, which leaves the client's own limit
  // of 300 ms as the way for the exchange to end.
  TlsTestServer server(TlsTestServer::Certificate::trusted,
                       [](const TlsTestServer::Request&) { return TlsTestServer::Reply{200, "", {}, false}; });
  const std::optional<WebResponse> response = exchange({"GET", "https://" + server.host() + "/", {}, std::nullopt});
  ASSERT_TRUE(response);
  EXPECT_EQ(response->failure, "timed out after 300 ms");
}

class ImageDownloaderTest : public WebClientTest {
 protected:
  std::optional<services::ImageDownloader::Result> download(const std::string& url) {
    // The downloader lives for this one call, so the frames must run before the return. It works
    // through the fixture's client and so keeps that client's https rule and certificate
    // authority.
    services::ImageDownloader downloader(client, &engine::SpriteLoader::decode);
    std::optional<services::ImageDownloader::Result> result;
    downloader.download(url, [&](const services::ImageDownloader::Result& done) { result = done; });
    testing_support::ScriptedBackendServer::runFramesUntil(harness, [&] { return result.has_value(); });
    return result;
  }

  // Static, so that the server's handler can call it without capturing the fixture. Binary mode
  // keeps the bytes of the PNG as they are on disk.
  static std::string picture() {
    std::ifstream file(engine::AssetPaths::sprites(engine::AssetPaths::defaultDirectory()) / "satoshi.png",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  TlsTestServer server{TlsTestServer::Certificate::trusted, [](const TlsTestServer::Request& request) {
                         if (request.path() == "/picture.png") return TlsTestServer::Reply{200, picture(), {}};
                         if (request.path() == "/text") return TlsTestServer::Reply{200, "not a picture", {}};
                         return TlsTestServer::Reply{404, "missing", {}};
                       }};
};

TEST_F(ImageDownloaderTest, APictureBecomesATextureAndFailuresTellWhy) {
  const auto picture = download("https://" + server.host() + "/picture.png");
  ASSERT_TRUE(picture && picture->texture) << (picture ? picture->error : "no answer");
  EXPECT_EQ(picture->texture->width(), 96);
  EXPECT_EQ(picture->texture->height(), 96);

  const auto missing = download("https://" + server.host() + "/gone.png");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->texture);
  EXPECT_EQ(missing->error, "HTTP error 404");

  const auto text = download("https://" + server.host() + "/text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->error, "the download is not an image");

  const auto plain = download("http://" + server.host() + "/picture.png");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->error, "not an https address; not fetched");
  // The picture, the missing file and the text make three; the plain http address must not add a
  // fourth.
  EXPECT_EQ(server.requests().size(), 3u);
}

}  // namespace
