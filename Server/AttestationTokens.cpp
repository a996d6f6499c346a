/*
 * Issues and redeems signed tokens without keeping a list of those issued: the signature proves
 * where a token came from, and memory is needed just for the nonces already spent. Redeeming goes
 * from shape to signature to time, and the nonce is spent last, so a token refused earlier adds
 * nothing to the map. Issuing reads the key alone and takes no lock; spending changes shared state
 * and holds the mutex.
 */
#include "Server/AttestationTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

#include "Shared/Hex.h"

namespace server {
namespace {

constexpr std::size_t nonceBytes = 32;
constexpr std::size_t keyBytes = 32;
constexpr std::size_t longestTime = 12;

std::string randomHex(std::size_t bytes) {
  std::array<unsigned char, 64> random{};
  // The size is checked first, so RAND_bytes cannot write past the buffer. A failure throws, since
  // a predictable nonce or key must not be used.
  if (bytes > random.size() || RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) {
    throw std::runtime_error("no entropy for an attestation token");
  }
  return hex::encode(std::span(random.data(), bytes));
}

}  // namespace

AttestationTokens::AttestationTokens(std::string key) : key_(std::move(key)) {}

std::string AttestationTokens::randomKey() { return randomHex(keyBytes); }

std::string AttestationTokens::issue(std::string_view playFabId, std::int64_t now) const {
  const std::string issuedAt = std::to_string(now);
  const std::string nonce = randomHex(nonceBytes);
  return issuedAt + "." + nonce + "." + signature(playFabId, issuedAt, nonce);
}

bool AttestationTokens::redeem(std::string_view token, std::string_view playFabId, std::int64_t now) {
  const std::size_t firstDot = token.find('.');
  // Also catches a token with no dot, as npos is larger than the limit. The limit keeps the parsed
  // time far from overflowing the sums below.
  if (firstDot == 0 || firstDot > longestTime) return false;
  const std::string_view issuedAt = token.substr(0, firstDot);
  const std::string_view rest = token.substr(firstDot + 1);
  // The length test comes first so that the index is within the text; it also demands at least one
  // character after the second dot.
  if (rest.size() <= nonceBytes * 2 || rest[nonceBytes * 2] != '.') return false;
  const std::string_view nonce = rest.substr(0, nonceBytes * 2);
  const std::string_view given = rest.substr(nonceBytes * 2 + 1);
  const std::string expected = signature(playFabId, issuedAt, nonce);
  // A comparison whose time does not tell how much of a forged signature was right.
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0) return false;
  std::int64_t issued = 0;
  const auto [end, error] = std::from_chars(issuedAt.data(), issuedAt.data() + issuedAt.size(), issued);
  if (error != std::errc() || end != issuedAt.data() + issuedAt.size()) return false;
  // Both ends are inclusive: a token issued at 1000 is accepted from 970 through 1300.
  if (issued > now + clockSkewSeconds || now - issued > validSeconds) return false;
  return spend(nonce, issued + validSeconds, now);
}

bool AttestationTokens::spend(std::string_view nonce, std::int64_t expiresAt, std::int64_t now) {
  const std::lock_guard lock(mutex_);
  // The strict comparison keeps a nonce through its last valid second: one expiring at 1300 is
  // still held at 1300, when its token would pass the time check, and is dropped at 1301.
  std::erase_if(spent_, [now](const auto& entry) { return entry.second < now; });
  // emplace leaves an existing entry alone and reports false, so when two threads show one token,
  // a single call gets true.
  return spent_.emplace(std::string(nonce), expiresAt).second;
}

std::string AttestationTokens::signature(std::string_view playFabId, std::string_view issuedAt,
                                         std::string_view nonce) const {
  // The player id comes last, so that no id can shift the fields before it.
  const std::string signedText = std::string(issuedAt) + "." + std::string(nonce) + "." + std::string(playFabId);
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
            reinterpret_cast<const unsigned char*>(signedText.data()), signedText.size(), mac.data(), &length)) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return hex::encode(std::span(mac.data(), length));
}

}  // namespace server
