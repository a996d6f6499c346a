#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Services/BackendTransport.h"
#include "Shared/WirePaths.h"

namespace services {

// Sends an attestation token with the player's account id to our verification endpoint.
// The answer is only logged: nothing in the game depends on it.
class AttestationVerifier {
 public:
  static constexpr const char* path = wire::verifyAppCheckTokenPath;

  // `transport` reaches the endpoint (over HTTP, or the development backend in-process); none
  // sends nothing.
  explicit AttestationVerifier(std::unique_ptr<BackendTransport> transport);

  // Call on the main thread; `completion` runs there in a later frame once the request has ended,
  // however it ended.
  void verify(const std::string& appCheckToken, const std::string& playFabId, std::function<void()> completion);

 private:
  std::unique_ptr<BackendTransport> transport_;
};

}  // namespace services
