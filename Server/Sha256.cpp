/*
 * Hashes in one EVP_Digest call into a buffer sized for OpenSSL's longest digest, then encodes
 * only the 32 bytes written, giving 64 characters.
 */
#include "Server/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <span>
#include <stdexcept>

#include "Shared/Hex.h"

namespace server {

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 digest failed");
  }
  return hex::encode(std::span(digest.data(), length));
}

}  // namespace server
