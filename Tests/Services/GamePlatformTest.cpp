/*
 * Checks that a time-out given to GamePlatform::provide takes effect in the BackendClient that the
 * engine then hands out. A scripted server holds back its login reply for longer than the
 * time-out, and the harness turns frames until the client reports an outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "BackendOutcome.h"
#include "Platform/GamePlatform.h"
#include "Services/BackendClient.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"
#include "GameSupport/ScriptedBackendServer.h"

namespace {

using services::BackendClient;
using services::LoginResult;
using testing_support::ScriptedBackendServer;

// A run that sets the backend's time-out gives up on a silent backend after that time.
TEST(GamePlatformTest, TheBackendTimeOutSetReachesTheHttpClient) {
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  ScriptedBackendServer backend;
  auto silent = ScriptedBackendServer::loginReply("PLAYER1", "TICKET-1");
  // Far longer than the 300 ms set below, so the reply cannot win the race and the login has to
  // end in an error.
  silent.delay = std::chrono::seconds(10);
  backend.script({BackendClient::loginPath}, silent);
  GamePlatform::provide(harness.engine(), {.dataDir = folder.path(),
                                           .backendUrl = backend.baseUrl(),
                                           .backendTimeout = std::chrono::milliseconds(300)});

  services_tests::Outcome<LoginResult> login;
  engine::platform<BackendClient>().loginWithAndroidDeviceID({"0123abcd", "Desktop", "Linux"}, login.onSuccess(),
                                                              login.onError());
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return login.done(); }));
  ASSERT_TRUE(login.error);
  // The message carries the number that was set, so a built-in time-out would not pass.
  EXPECT_EQ(login.error->errorMessage, "timed out after 300 ms");
}

}  // namespace
