/*
 * Checks the two ends of attestation: a verifier that posts a token and a player id to an HTTP
 * endpoint, and a local source that hands out tokens. Both answer through callbacks that arrive
 * while the harness runs frames, so a test makes its call, checks that nothing has come back yet
 * where that matters, then runs frames. The HTTP tests read what was sent from the scripted
 * server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Services/AttestationVerifier.h"
#include "Services/HttpTransport.h"
#include "Services/LocalAttestation.h"
#include "Support/Harness.h"
#include "GameSupport/ScriptedBackendServer.h"

namespace {

using services::Attestation;
using testing_support::Harness;
using testing_support::ScriptedBackendServer;

services::AttestationVerifier verifierAt(const std::string& url) {
  return services::AttestationVerifier(std::make_unique<services::HttpTransport>(services::HttpTransport::Options{url}));
}

TEST(AttestationVerifierTest, PostsTokenAndPlayerToTheVerifyPath) {
  Harness harness;
  ScriptedBackendServer endpoint;
  endpoint.script({services::AttestationVerifier::path}, ScriptedBackendServer::json(R"({"valid":true})"));
  // The base URL ends in a slash here, yet the path checked below has a single one where the two
  // are joined.
  services::AttestationVerifier verifier = verifierAt(endpoint.baseUrl() + "/");
  bool completed = false;
  // The quote inside the token shows that the body is escaped as JSON and not pasted together.
  verifier.verify("tok\"en", "PLAYER1", [&] { completed = true; });
  EXPECT_FALSE(completed);
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return completed; }));

  const auto requests = endpoint.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/api/v1/verify-app-check-token");
  EXPECT_EQ(requests[0].bodyText, R"({"appCheckToken":"tok\"en","playFabId":"PLAYER1"})");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
}

TEST(AttestationVerifierTest, FailedRequestStillCompletes) {
  Harness harness;
  ScriptedBackendServer endpoint;
  // Nothing is scripted, so the server counts the request as unscripted. The completion carries no
  // verdict: the caller goes on in the same way after a failure.
  services::AttestationVerifier verifier = verifierAt(endpoint.baseUrl());
  bool completed = false;
  verifier.verify("token", "PLAYER1", [&] { completed = true; });
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return completed; }));
  EXPECT_EQ(endpoint.unscriptedRequestCount(), 1u);
}

TEST(AttestationVerifierTest, WithoutEndpointSendsNothingAndCompletesNextFrame) {
  Harness harness;
  // A null transport stands for having no endpoint. The completion still waits for a frame, so
  // callers meet the same order of events with or without one.
  services::AttestationVerifier verifier(nullptr);
  bool completed = false;
  verifier.verify("token", "PLAYER1", [&] { completed = true; });
  EXPECT_FALSE(completed);
  harness.frames(1);
  EXPECT_TRUE(completed);
}

TEST(LocalAttestationTest, TokenArrivesOnTheMainThreadInALaterFrame) {
  Harness harness;
  services::LocalAttestation attestation;
  std::optional<std::string> first;
  std::optional<std::string> second;
  attestation.getToken(true, [&](std::optional<std::string> token) { first = std::move(token); });
  attestation.getToken(true, [&](std::optional<std::string> token) { second = std::move(token); });
  EXPECT_FALSE(first);
  harness.frames(1);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->empty());
  // Two requests made in the same frame must not share a token.
  EXPECT_NE(*first, *second);
}

// The continuation runs on a worker; a token asked from there still comes back on the main thread.
TEST(LocalAttestationTest, DependencyContinuationRunsOffTheMainThread) {
  Harness harness;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::optional<std::string> token;
  std::thread::id tokenThread;
  // Atomic because the worker writes these while the main thread polls. The token and its thread
  // id can be plain: the token callback sets them on the main thread.
  std::atomic<bool> continued = false;
  std::atomic<bool> onWorker = false;
  services::LocalAttestation attestation;
  attestation.checkDependencies([&](Attestation::DependencyStatus status) {
    onWorker = std::this_thread::get_id() != mainThread;
    EXPECT_EQ(status, Attestation::DependencyStatus::Available);
    attestation.getToken(true, [&](std::optional<std::string> value) {
      token = std::move(value);
      tokenThread = std::this_thread::get_id();
    });
    continued = true;
  });
  // Waits for both flags, since the token may arrive before the continuation has finished with the
  // test's local variables.
  ASSERT_TRUE(ScriptedBackendServer::runFramesUntil(harness, [&] { return continued && token; }));
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(tokenThread, mainThread);
}

}  // namespace
