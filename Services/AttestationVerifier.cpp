/*
 * Posts an attestation token with an account id as JSON and turns the answer into one log line.
 * Without a transport nothing is sent, yet the completion still goes through the main thread's
 * queue, so the caller sees the same order of events either way.
 */
#include "Services/AttestationVerifier.h"

#include <utility>

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Services/SecretFingerprint.h"

namespace services {

AttestationVerifier::AttestationVerifier(std::unique_ptr<BackendTransport> transport)
    : transport_(std::move(transport)) {}

void AttestationVerifier::verify(const std::string& appCheckToken, const std::string& playFabId,
                                 std::function<void()> completion) {
  // The token enters the log line only as its fingerprint, while the player id is written as it
  // is.
  const std::string asked = "token " + SecretFingerprint::describe(appCheckToken) + ", player " + playFabId;
  if (!transport_) {
    engine::Log::info("attestation: no verification endpoint set, not sending " + asked);
    if (completion) engine::MainThread::post(std::move(completion));
    return;
  }
  engine::Log::info("attestation: verifying " + asked);
  const engine::Json body{{"appCheckToken", appCheckToken}, {"playFabId", playFabId}};
  transport_->post(path, "", body.dump(-1, ' ', false, engine::Json::error_handler_t::replace),
                   [completion = std::move(completion)](TransportResponse response) {
                     // The failure comes first because the status then belongs to no answer. Only
                     // 200 counts as verified: a 204 is logged as refused.
                     if (!response.failure.empty()) {
                       engine::Log::error("attestation: verification failed: " + response.failure);
                     } else if (response.status == 200) {
                       engine::Log::info("attestation: token verified");
                     } else {
                       engine::Log::error("attestation: token refused, HTTP " + std::to_string(response.status));
                     }
                     if (completion) completion();
                   });
}

}  // namespace services
