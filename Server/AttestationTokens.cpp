#include "Server/AttestationTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

#include "Shared/Hex.h"

namespace server {
namespace {

constexpr std::size_t nonceBytes = 32;

}  // namespace

AttestationTokens::AttestationTokens(std::string key) : key_(std::move(key)) {}

std::string AttestationTokens::issue() const {
  std::array<unsigned char, nonceBytes> nonce{};
  if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
    throw std::runtime_error("no entropy for an attestation token");
  }
  const std::string nonceHex = hex::encode(nonce);
  return nonceHex + "." + signature(nonceHex);
}

bool AttestationTokens::verify(std::string_view token) const {
  const std::size_t dot = token.find('.');
  if (dot != nonceBytes * 2) return false;
  const std::string_view given = token.substr(dot + 1);
  const std::string expected = signature(token.substr(0, dot));
  // A comparison whose time does not tell how much of a forged signature was right.
  return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

std::string AttestationTokens::signature(std::string_view nonce) const {
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), reinterpret_cast<const unsigned char*>(nonce.data()),
            nonce.size(), mac.data(), &length)) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return hex::encode(std::span(mac.data(), length));
}

}  // namespace server
