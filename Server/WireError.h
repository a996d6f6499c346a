#pragma once

#include <string_view>

#include "Server/WireReply.h"

namespace server {

// A failed call as the backend answers it: an HTTP error status and
// {"code", "status", "error", "errorCode", "errorMessage"}.
struct WireError {
  int status;
  std::string_view statusText;
  std::string_view error;
  int errorCode;

  WireReply reply(std::string_view message) const;
};

inline constexpr WireError invalidParams{400, "BadRequest", "InvalidParams", 1000};
inline constexpr WireError accountNotFound{400, "BadRequest", "AccountNotFound", 1001};
inline constexpr WireError notAuthenticated{401, "Unauthorized", "NotAuthenticated", 1074};
inline constexpr WireError apiNotFound{404, "NotFound", "APINotFound", 1011};
inline constexpr WireError payloadTooLarge{413, "PayloadTooLarge", "InvalidParams", 1000};
inline constexpr WireError internalServerError{500, "InternalServerError", "InternalServerError", 1110};
inline constexpr WireError serviceUnavailable{503, "ServiceUnavailable", "ServiceUnavailable", 1123};

}  // namespace server
