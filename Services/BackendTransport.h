#pragma once

#include <functional>
#include <string>

namespace services {

// One answer as it came off the wire, before decoding.
struct TransportResponse {
  int status = 0;
  std::string body;
  // Why no answer arrived (refused, reset, timed out); empty when one did.
  std::string failure;

  bool failed() const { return !failure.empty(); }
};

// Carries one request body to the backend and its answer back. The completion always runs on
// the main thread in a later frame, never inside post().
class BackendTransport {
 public:
  using Completion = std::function<void(TransportResponse)>;

  virtual ~BackendTransport() = default;

  // `authorization` is the X-Authorization value, empty for none; `body` is JSON text.
  virtual void post(std::string path, std::string authorization, std::string body, Completion completion) = 0;
};

}  // namespace services
