#pragma once

#include <string>
#include <string_view>

namespace services {

// How a token or key appears in the log: its length and a short hash, never its text.
class SecretFingerprint {
 public:
  // "empty", or for example "32 chars #1f0c9a2b".
  static std::string describe(std::string_view secret);
};

}  // namespace services
