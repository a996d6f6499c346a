#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainThread.h"
#include "Services/Attestation.h"

namespace services {

// Attestation on a desktop: no integrity provider to ask, so the tokens come from an issuer given
// here (the development backend's signer), or are fresh random texts that no verifier accepts.
class LocalAttestation : public Attestation {
 public:
  // Makes one token; called on whichever thread asks for it.
  using TokenIssuer = std::function<std::string()>;

  // Construct on the main thread: completions go to its queue.
  LocalAttestation();
  explicit LocalAttestation(TokenIssuer issueToken);
  LocalAttestation(const LocalAttestation&) = delete;
  LocalAttestation& operator=(const LocalAttestation&) = delete;
  // Waits for the dependency checks still running.
  ~LocalAttestation() override;

  void installProvider() override;
  void checkDependencies(std::function<void(DependencyStatus)> continuation) override;
  void getToken(bool forceRefresh, TokenCompletion completion) override;

 private:
  TokenIssuer issueToken_;
  std::shared_ptr<engine::MainThreadQueue> mainThread_;
  std::mutex checksMutex_;
  std::vector<std::thread> checks_;
};

}  // namespace services
