#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "Services/HttpWorker.h"

namespace services {

// Sends an attestation token with the player's account id to our verification endpoint.
// The answer is only logged: nothing in the game depends on it.
class AttestationVerifier {
 public:
  static constexpr const char* path = "/api/v1/verify-app-check-token";

  // `endpoint` is scheme and host, for example "https://attest.example.invalid"; empty sends nothing.
  explicit AttestationVerifier(std::string endpoint, std::chrono::milliseconds timeout = std::chrono::seconds(30));

  // Call on the main thread; `completion` runs there in a later frame once the request has ended,
  // however it ended.
  void verify(const std::string& appCheckToken, const std::string& playFabId, std::function<void()> completion);

 private:
  std::string endpoint_;
  std::optional<HttpWorker> worker_;
};

}  // namespace services
