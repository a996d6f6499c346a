#pragma once

#include <variant>

#include "Services/BackendError.h"
#include "Services/BackendResults.h"
#include "Services/BackendTransport.h"

namespace services {

// Turns a wire answer into a result or an error. Every transport's answers go through here,
// so the in-process and the HTTP backend look the same to the game.
class BackendReplyDecoder {
 public:
  static std::variant<LoginResult, BackendError> decodeLogin(const TransportResponse& response);
  static std::variant<ExecuteResult, BackendError> decodeExecute(const TransportResponse& response);
};

}  // namespace services
