#include "Services/SecretFingerprint.h"

#include <cstdint>
#include <cstdio>

namespace services {

std::string SecretFingerprint::describe(std::string_view secret) {
  if (secret.empty()) return "empty";
  // FNV-1a: 32 bits tell two tokens apart in the log and say nothing about the token itself.
  std::uint32_t hash = 2166136261u;
  for (const char c : secret) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
  return std::to_string(secret.size()) + " chars #" + hex;
}

}  // namespace services
