#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

// What came back for a WebRequest: a status with headers and body, or, when no answer came at
// all (refused, untrusted peer, timed out), the reason in `failure`.
struct WebResponse {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string failure;

  bool responded() const { return failure.empty(); }
  // A status of 200 to 299, or 304.
  bool isSuccess() const { return responded() && ((status >= 200 && status < 300) || status == 304); }
  // The first value of the header of that name (names compare without case).
  std::optional<std::string> header(std::string_view name) const;

  static bool sameHeaderName(std::string_view a, std::string_view b);
};

}  // namespace services
