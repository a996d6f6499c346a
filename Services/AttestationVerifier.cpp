#include "Services/AttestationVerifier.h"

#include <utility>

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Services/SecretFingerprint.h"

namespace services {

AttestationVerifier::AttestationVerifier(std::string endpoint, std::chrono::milliseconds timeout)
    : endpoint_(std::move(endpoint)) {
  while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
  if (!endpoint_.empty()) worker_.emplace(timeout);
}

void AttestationVerifier::verify(const std::string& appCheckToken, const std::string& playFabId,
                                 std::function<void()> completion) {
  const std::string asked = "token " + SecretFingerprint::describe(appCheckToken) + ", player " + playFabId;
  if (!worker_) {
    engine::Log::info("attestation: no verification endpoint set, not sending " + asked);
    if (completion) engine::MainThread::post(std::move(completion));
    return;
  }
  engine::Log::info("attestation: verifying " + asked);
  const engine::Json body{{"appCheckToken", appCheckToken}, {"playFabId", playFabId}};
  worker_->post(HttpRequest{endpoint_ + path, {"Content-Type: application/json"},
                            body.dump(-1, ' ', false, engine::Json::error_handler_t::replace)},
                [completion = std::move(completion)](HttpResponse response) {
                  if (response.failure.empty()) {
                    engine::Log::info("attestation: verification answered HTTP " + std::to_string(response.status));
                  } else {
                    engine::Log::error("attestation: verification failed: " + response.failure);
                  }
                  if (completion) completion();
                });
}

}  // namespace services
