/*
 * Hashes a text with OpenSSL and spells the digest out in hex, throwing when the hash fails.
 */
#include "Server/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace server {

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 digest failed");
  }
  static constexpr char hexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so byte 0xa5 becomes "a5" and the 32 digest bytes give 64 characters.
    hex.push_back(hexDigits[digest[i] >> 4]);
    hex.push_back(hexDigits[digest[i] & 0xf]);
  }
  return hex;
}

}  // namespace server
