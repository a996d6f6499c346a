/*
 * Answers attestation requests locally. A dependency check reports success from a new thread,
 * while a token is made on the calling thread and delivered through the main-thread queue taken at
 * construction.
 */
#include "Services/LocalAttestation.h"

#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Services/SecretFingerprint.h"

namespace services {
namespace {

constexpr int tokenBytes = 32;

}  // namespace

LocalAttestation::LocalAttestation() : LocalAttestation([] { return engine::Random::entropyHex(tokenBytes); }) {}

LocalAttestation::LocalAttestation(TokenIssuer issueToken)
    : issueToken_(std::move(issueToken)), mainThread_(engine::MainThread::queue()) {}

// Destroying a std::thread that is still joinable ends the program, so the threads are taken out
// under the lock and joined after it is released.
LocalAttestation::~LocalAttestation() {
  std::vector<std::thread> running;
  {
    const std::lock_guard lock(checksMutex_);
    running.swap(checks_);
  }
  for (std::thread& check : running) check.join();
}

void LocalAttestation::installProvider() { engine::Log::info("attestation: local provider installed"); }

void LocalAttestation::checkDependencies(std::function<void(DependencyStatus)> continuation) {
  engine::Log::info("attestation: dependency check started");
  const std::lock_guard lock(checksMutex_);
  // The continuation runs on this new thread, not on the main one, so it must hand over any work
  // that belongs there.
  checks_.emplace_back([continuation = std::move(continuation)] { continuation(DependencyStatus::Available); });
}

void LocalAttestation::getToken(bool forceRefresh, TokenCompletion completion) {
  // The issuer is asked on every call, as no token is cached; forceRefresh changes only the log
  // line.
  std::string token = issueToken_();
  engine::Log::info(std::string("attestation: token requested") + (forceRefresh ? " (forced refresh)" : "") + ", " +
                    SecretFingerprint::describe(token));
  // Posting keeps the completion from running inside getToken, even though the token is already
  // known.
  mainThread_->post([completion = std::move(completion), token = std::move(token)] { completion(token); });
}

}  // namespace services
