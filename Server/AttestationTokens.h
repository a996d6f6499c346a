#pragma once

#include <string>
#include <string_view>

namespace server {

// The development stand-in of the attestation service: issues tokens as a random nonce signed
// with HMAC-SHA256 under a key, and verifies them. Whoever holds the same key verifies the same
// tokens, so the game and mahjong-backend agree when they share it.
class AttestationTokens {
 public:
  explicit AttestationTokens(std::string key);

  // A fresh token: 64 hex digits of nonce, a dot, 64 hex digits of signature. Thread-safe.
  std::string issue() const;
  // True when `token` is one this key issued.
  bool verify(std::string_view token) const;

 private:
  std::string signature(std::string_view nonce) const;

  std::string key_;
};

}  // namespace server
