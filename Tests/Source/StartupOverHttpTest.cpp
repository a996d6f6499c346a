// The game's start-up against the development backend served over HTTP on 127.0.0.1: the
// round trips, what the debug log tells of them, and a backend that goes away half-way; and,
// against a scripted backend on the real frame loop, when an automatic retry comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CapturedLog.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/UI/UIDrawList.h"
#include "GameSupport/ScriptedBackendServer.h"
#include "GameWorld.h"
#include "Server/AttestationTokens.h"
#include "Server/BackendHttpServer.h"
#include "Server/DevBackend.h"
#include "Services/AttestationVerifier.h"
#include "Services/BackendClient.h"
#include "Services/HttpTransport.h"
#include "Services/LocalAttestation.h"
#include "Source/UI/UIServerMessage.h"
#include "Support/TemporaryFolder.h"

namespace {

using game_world::GameWorld;

// Passes requests to the real HTTP transport; notes the functions asked for and the session
// ticket of the login reply, and runs a hook when that reply is back, before the game sees it.
class WatchingTransport : public services::BackendTransport {
 public:
  // Shared between the transport and the test, because the game world owns the transport and the
  // test cannot reach into it. The names stand in the order the requests were posted, not the
  // order their replies came.
  struct Seen {
    std::vector<std::string> asked;
    std::string sessionTicket;
    std::function<void()> onLoginReply;
  };

  WatchingTransport(const std::string& baseUrl, std::shared_ptr<Seen> seen)
      : http_(services::HttpTransport::Options{baseUrl}), seen_(std::move(seen)) {}

  void post(std::string path, std::string authorization, std::string body, Completion completion) override {
    // Worked out before the path is moved into the HTTP call, and kept by value for the
    // completion, which runs after the path is gone.
    const bool login = path == services::BackendClient::loginPath;
    seen_->asked.push_back(login ? "login" : engine::Json::parse(body).value("FunctionName", ""));
    // The completion holds its own share of the record, so a reply that arrives late still has
    // somewhere to write, even if this transport no longer exists.
    http_.post(std::move(path), std::move(authorization), std::move(body),
               [seen = seen_, login, completion = std::move(completion)](services::TransportResponse response) {
                 if (login) {
                   // Parsed without exceptions: a body that is not JSON, such as an empty one from
                   // a failed connection, gives a value that is no object, and the ticket stays as
                   // it was.
                   const engine::Json reply = engine::Json::parse(response.body, nullptr, false);
                   if (reply.is_object()) seen->sessionTicket = reply["data"].value("SessionTicket", "");
                   // Runs for a failed login as well. It comes before the completion, so whatever
                   // the hook changes is in place before the game can send its next request.
                   if (seen->onLoginReply) seen->onLoginReply();
                 }
                 completion(std::move(response));
               });
  }

 private:
  services::HttpTransport http_;
  std::shared_ptr<Seen> seen_;
};

class StartupOverHttpTest : public ::testing::Test {
 protected:
  // The order matters: the server must be listening before its port is known, and the port is part
  // of the address the world's transport is built with. The attestation services come last because
  // they are put into the world's engine, yet still before a test loads the game scene.
  StartupOverHttpTest() {
    server::DevBackend::Options options;
    options.databaseFile = serverFolder.path() / "server.sqlite";
    options.attestationKey = attestationKey;
    // These start-ups are about their round trips, not the policy a new player accepts.
    options.settings.policyVersion = 0;
    backend = std::make_unique<server::DevBackend>(options);
    http = std::make_unique<server::BackendHttpServer>(*backend);
    // Port 0 lets the system pick a free one, so suites running side by side do not collide. A
    // failure throws because gtest's fatal assertions cannot be used in a constructor.
    if (!http->start(0)) throw std::runtime_error("the backend could not bind a port");
    port = http->port();
    world = std::make_unique<GameWorld>(
        std::make_unique<WatchingTransport>("http://127.0.0.1:" + std::to_string(port), seen),
        GameWorld::Options{.realNetwork = true});
    auto& engine = world->harness.engine();
    // Built with the same key as the backend above, so that the backend can verify the tokens
    // issued here.
    const auto tokens = std::make_shared<server::AttestationTokens>(attestationKey);
    // The world's engine holds the client for as long as the attestation.
    const services::BackendClient* client = engine::findPlatform<services::BackendClient>(engine);
    // The player's id is read each time a token is wanted, not now: nobody has logged in while the
    // fixture is being built.
    engine.provide<services::Attestation>(std::make_shared<services::LocalAttestation>(
        [tokens, client] { return tokens->issue(client ? client->playFabId() : std::string(), std::time(nullptr)); }));
    // Verification gets a transport of its own, so its requests never enter the watched list,
    // which the first test compares exactly.
    engine.provide(std::make_shared<services::AttestationVerifier>(std::make_unique<services::HttpTransport>(
        services::HttpTransport::Options{"http://127.0.0.1:" + std::to_string(port)})));
  }

  bool hasGameStatus() const { return PlayFabHUB::instance && PlayFabHUB::instance->hasGameStatus; }
  std::size_t timesAsked(const std::string& name) const {
    return static_cast<std::size_t>(std::count(seen->asked.begin(), seen->asked.end(), name));
  }

  static constexpr const char* attestationKey = "the game's and the backend's key";
  testing_support::TemporaryFolder serverFolder;
  std::unique_ptr<server::DevBackend> backend;
  // Declared after the backend it serves, so it is destroyed before it.
  std::unique_ptr<server::BackendHttpServer> http;
  int port = 0;
  // Set before the constructor's body runs, which hands a share of it to the transport.
  std::shared_ptr<WatchingTransport::Seen> seen = std::make_shared<WatchingTransport::Seen>();
  // Declared last, so it goes first: its HTTP client closes its connection before the server stops.
  std::unique_ptr<GameWorld> world;
};

TEST_F(StartupOverHttpTest, LoginConfigAndStatusRoundTripsReachTheGameStatusAndTheLogKeepsNoSecret) {
  const CapturedLog log;
  world->loadGameScene();
  ASSERT_TRUE(world->runUntil([&] { return hasGameStatus(); }, 10));
  // An exact comparison: a repeated or additional request fails it just as a missing one does.
  EXPECT_EQ(seen->asked, (std::vector<std::string>{"login", "getConfig", "refreshGameStatus"}));
  EXPECT_TRUE(world->hub().hasGameConfig);
  EXPECT_EQ(world->hub().loginResult->sessionTicket, seen->sessionTicket);

  for (const char* line : {"start-up: game startup", "backend: logged in as", "start-up: get server status",
                           "cloud function getConfig: succeeded", "start-up: update game status",
                           "cloud function refreshGameStatus: succeeded"}) {
    EXPECT_TRUE(log.contains(line)) << "no \"" << line << "\" in\n" << log.text();
  }
  // An empty ticket would make the search of the log below meaningless, so it is ruled out first.
  ASSERT_FALSE(seen->sessionTicket.empty());
  EXPECT_FALSE(log.contains(seen->sessionTicket)) << "the session ticket is in the log";
  // The token may come later than the game status, so it is waited for separately. The text
  // "error" stands for a failed attempt and is ruled out before the log is searched for the token.
  ASSERT_TRUE(world->runUntil([&] { return world->hub().appCheckToken.has_value(); }, 5));
  ASSERT_NE(*world->hub().appCheckToken, "error") << "no attestation token came";
  EXPECT_FALSE(log.contains(*world->hub().appCheckToken)) << "the attestation token is in the log";
  ASSERT_TRUE(world->runUntil([&] { return log.contains("attestation: token verified"); }, 5)) << log.text();
}

TEST_F(StartupOverHttpTest, BackendGoneAfterTheLoginShowsTheFailurePopupAndRetryFinishesTheStartUp) {
  // The login reply has already been received when the server stops, so the game logs in but finds
  // nobody listening for its getConfig.
  seen->onLoginReply = [this] { http->stop(); };
  world->loadGameScene();
  ASSERT_TRUE(world->runUntil([] { return UIServerMessage::instance && UIServerMessage::instance->isShowing(); }, 20))
      << "no popup after the backend went away";
  EXPECT_EQ(UIServerMessage::instance->titleText->text, "Oops!");
  EXPECT_TRUE(UIServerMessage::instance->acceptButton->activeSelf());
  EXPECT_TRUE(world->hub().loggedIn);
  EXPECT_FALSE(world->hub().hasGameConfig);
  world->harness.advance(2);
  EXPECT_FALSE(hasGameStatus()) << "start-up waits for the player";

  // Cleared so that a further login reply could not stop the restarted server. The same port is
  // needed because the transport's address was fixed when the world was built.
  seen->onLoginReply = nullptr;
  ASSERT_TRUE(http->start(port)) << "the port was not free again";
  UIServerMessage::instance->accept();
  ASSERT_TRUE(world->runUntil([&] { return hasGameStatus(); }, 10));
  EXPECT_FALSE(UIServerMessage::instance->isShowing());
  // Only the HTTP server was stopped; the backend object lived on, and the session with it.
  EXPECT_EQ(timesAsked("login"), 1u) << "the session outlives the backend's restart";
  // Requests are noted when posted, so the attempt that failed counts too: one before the restart
  // and at least one after it.
  EXPECT_GE(timesAsked("getConfig"), 2u);
  EXPECT_EQ(timesAsked("refreshGameStatus"), 1u);
}

// In real time: the loading screen stands still while the retry waits, so the loop idles, and
// the retry must still come on its time.
TEST(StartupRetryOverHttpTest, TheConfigurationIsAskedAgainFiveSecondsAfterARetryableFailure) {
  using Backend = testing_support::ScriptedBackendServer;
  using Clock = std::chrono::steady_clock;
  Backend backend;
  backend.script({services::BackendClient::loginPath}, Backend::loginReply("P1", "T1"));
  // The first getConfig gets the 503 and the second the configuration, so a single retry is
  // enough.
  backend.script({services::BackendClient::executePath, "getConfig"},
                 Backend::backendError(503, "ServiceUnavailable", "ServiceUnavailable", 1123, "down"));
  backend.script({services::BackendClient::executePath, "getConfig"},
                 Backend::functionResult("getConfig", R"({"gameActions":[{"actionName":"get_config"}]})"));
  GameWorld world(std::make_unique<services::HttpTransport>(services::HttpTransport::Options{backend.baseUrl()}),
                  GameWorld::Options{.realNetwork = true});
  // Uses the times at which the server received the requests, so the gap is measured outside the
  // game's own clock.
  const auto configAskedAt = [&backend] {
    std::vector<Clock::time_point> at;
    for (const auto& request : backend.requests()) {
      if (request.functionName() == "getConfig") at.push_back(request.receivedAt);
    }
    return at;
  };
  engine::Engine& engine = world.harness.engine();
  engine::UIDrawList lastFrame;
  // The kept frame is replaced only when the new one looks different, so a still loading screen
  // keeps answering false.
  const auto frameChanged = [&] {
    engine::UIDrawList frame = engine::UIDrawList::collect(engine, lastFrame.commands().size());
    if (frame.looksLike(lastFrame)) return false;
    lastFrame = std::move(frame);
    return true;
  };
  world.loadGameScene();
  // Polling answers false as soon as the second getConfig has reached the server.
  const engine::FrameLoop::Hooks hooks{.pollEvents = [&] { return configAskedAt().size() < 2; },
                                       .afterFrame = {},
                                       .frameChanged = frameChanged,
                                       .waitForEvents = {}};
  engine::FrameLoop::run(engine, hooks, 15);
  const auto asked = configAskedAt();
  ASSERT_EQ(asked.size(), 2u) << "no retry came";
  const double apart = std::chrono::duration<double>(asked[1] - asked[0]).count();
  EXPECT_GE(apart, 5.0);
  // Leaves 0.3 seconds for the loop to wake and the request to travel: arrivals at 1.0 and 6.1 are
  // 5.1 apart and pass, while 1.0 and 6.4 are 5.4 apart and fail.
  EXPECT_LE(apart, 5.3);
}

}  // namespace
