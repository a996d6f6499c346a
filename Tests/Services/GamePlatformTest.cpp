/*
 * Runs the platform services as GamePlatform sets them up. One test points the client at a
 * scripted server that stays silent; the other gives no backend URL, so the in-process backend
 * answers, and judges attestation by counting lines in the log file. Replies arrive while frames
 * run, so the tests pump the harness until an outcome is filled. Two guard classes change
 * process-wide state, the environment and the log, and undo it when they go out of scope.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "BackendOutcome.h"
#include "Platform/GamePlatform.h"
#include "Engine/Core/Log.h"
#include "Server/AttestationTokens.h"
#include "Services/Attestation.h"
#include "Services/AttestationVerifier.h"
#include "Services/BackendClient.h"
#include "Services/BuildSettings.h"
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
  // Far beyond the 300 ms time-out set below, so the reply cannot arrive first.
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
  EXPECT_EQ(login.error->errorMessage, "timed out after 300 ms");
}

// Leaves the attestation key unset for as long as it lives.
class NoAttestationKey {
 public:
  NoAttestationKey() {
    // Copied into a string before unsetenv, because the pointer from getenv may not outlive the
    // change.
    if (const char* set = std::getenv(variable)) kept_ = set;
    ::unsetenv(variable);
  }
  NoAttestationKey(const NoAttestationKey&) = delete;
  NoAttestationKey& operator=(const NoAttestationKey&) = delete;
  ~NoAttestationKey() {
    // A variable that was unset at the start stays unset; one that was set to an empty value comes
    // back empty.
    if (kept_) ::setenv(variable, kept_->c_str(), 1);
  }

 private:
  static constexpr const char* variable = services::BuildSettings::attestationKeyVariable;
  std::optional<std::string> kept_;
};

// Sends the log to a file for as long as it lives.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path) { engine::Log::openFile(path); }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() { engine::Log::closeFile(); }
};

std::size_t timesIn(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// With no key set, the backend in the process and the local attestation share a random one: the
// game's own token passes once, and one made offline without a key does not pass.
TEST(GamePlatformTest, TheInProcessBackendTakesItsOwnAttestationOnceAndNoKeylessForgery) {
  // Must come before provide, so that no key from the environment is there when the services are
  // set up.
  const NoAttestationKey noKey;
  testing_support::TemporaryFolder folder;
  {
    // Declared before harness, so it is destroyed after it and still takes lines written during
    // shutdown. The inner scope closes the log before it is read below.
    const LogFile logFile(folder.path() / "debug.log");
    testing_support::Harness harness;
    GamePlatform::provide(harness.engine(), {.dataDir = folder.path() / "data"});
    services_tests::Outcome<LoginResult> login;
    engine::platform<BackendClient>().loginWithAndroidDeviceID({"0123abcd", "Desktop", "Linux"}, login.onSuccess(),
                                                                login.onError());
    ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return login.done(); }));
    ASSERT_TRUE(login.result);
    const std::string player = login.result->playFabId;

    std::optional<std::string> token;
    engine::platform<services::Attestation>().getToken(true, [&](std::optional<std::string> given) { token = given; });
    ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return token.has_value(); }));
    // Issued for the same player at the current time, so neither the name nor the age gives a
    // reason to refuse it.
    const std::string forged = server::AttestationTokens("").issue(player, std::time(nullptr));
    int answered = 0;
    // The genuine token is shown twice to prove that its first use spends it: one verified line
    // and two refusals are expected. The callback runs for refusals too, so answered reaches 3.
    for (const std::string& shown : {*token, *token, forged}) {
      engine::platform<services::AttestationVerifier>().verify(shown, player, [&] { ++answered; });
    }
    ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return answered == 3; }));
  }
  std::ostringstream log;
  log << std::ifstream(folder.path() / "debug.log").rdbuf();
  EXPECT_EQ(timesIn(log.str(), "attestation: token verified"), 1u) << log.str();
  EXPECT_EQ(timesIn(log.str(), "attestation: token refused, HTTP 401"), 2u) << log.str();
}

}  // namespace
