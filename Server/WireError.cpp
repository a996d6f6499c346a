/*
 * Turns an error constant and a message into a reply whose HTTP status and "code" agree, with both
 * numbers cast to unsigned.
 */
#include "Server/WireError.h"

#include <cstdint>

namespace server {

WireReply WireError::reply(std::string_view message) const {
  return WireReply{status, Json{{"code", static_cast<std::uint64_t>(status)},
                                {"status", statusText},
                                {"error", error},
                                {"errorCode", static_cast<std::uint64_t>(errorCode)},
                                {"errorMessage", message}}};
}

}  // namespace server
