#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

// The development stand-in of the attestation service: issues tokens for one player at one time,
// signed with HMAC-SHA256 under a key, and redeems each once while it is fresh. Whoever holds
// the same key verifies the same tokens, so the game and mahjong-backend agree when they share it.
class AttestationTokens {
 public:
  // How long a token stays valid after it was issued.
  static constexpr std::int64_t validSeconds = 5 * 60;
  // How far the issuer's clock may run ahead of the verifier's.
  static constexpr std::int64_t clockSkewSeconds = 30;

  explicit AttestationTokens(std::string key);

  // A key of 64 random hex digits, for a game and a backend that share one in one process.
  static std::string randomKey();

  // A fresh token for the player, issued at `now` (unix seconds): the time, a dot, 64 hex digits
  // of nonce, a dot, 64 hex digits of signature over the player, the time and the nonce. Thread-safe.
  std::string issue(std::string_view playFabId, std::int64_t now) const;
  // True the first time a token this key issued for this player is shown within its validity;
  // false for any other token and for one shown again. Thread-safe.
  bool redeem(std::string_view token, std::string_view playFabId, std::int64_t now);

 private:
  std::string signature(std::string_view playFabId, std::string_view issuedAt, std::string_view nonce) const;
  // False when the nonce was redeemed already; forgets the nonces of expired tokens.
  bool spend(std::string_view nonce, std::int64_t expiresAt, std::int64_t now);

  std::string key_;
  std::mutex mutex_;
  // Nonce of each redeemed token, with the time its token expires.
  std::map<std::string, std::int64_t, std::less<>> spent_;
};

}  // namespace server
