#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Core/MainThread.h"
#include "Services/Attestation.h"

namespace services {

// Attestation on a desktop: no integrity provider to ask, so every token is a fresh random text.
class LocalAttestation : public Attestation {
 public:
  // Construct on the main thread: completions go to its queue.
  LocalAttestation();
  LocalAttestation(const LocalAttestation&) = delete;
  LocalAttestation& operator=(const LocalAttestation&) = delete;
  // Waits for the dependency checks still running.
  ~LocalAttestation() override;

  void installProvider() override;
  void checkDependencies(std::function<void(DependencyStatus)> continuation) override;
  void getToken(bool forceRefresh, TokenCompletion completion) override;

 private:
  std::shared_ptr<engine::MainThreadQueue> mainThread_;
  std::mutex checksMutex_;
  std::vector<std::thread> checks_;
};

}  // namespace services
