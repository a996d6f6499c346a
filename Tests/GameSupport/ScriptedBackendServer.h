#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/Json.h"

namespace httplib {
class Server;
}

namespace testing_support {

class Harness;

// A scripted backend on 127.0.0.1 for protocol tests: a real HTTP server that records every
// request and answers with replies the test writes as JSON text.
//
//   ScriptedBackendServer backend;
//   backend.script({BackendClient::loginPath}, ScriptedBackendServer::loginReply("P1", "T1"));
//   backend.script({BackendClient::executePath, "newGame"},
//                  ScriptedBackendServer::functionResult("newGame", R"({"gameActions":[]})"));
//   services::HttpTransport transport({backend.baseUrl()});
//   ... run the game's calls, spinning frames with runFramesUntil ...
//   EXPECT_EQ(backend.requests()[1].functionName(), "newGame");
//
// A request is answered by the first scripted reply, in scripting order, whose match fits it;
// a reply is used once unless its match repeats. A request that nothing fits gets a 500
// "InternalServerError" reply and is counted in unscriptedRequestCount().
class ScriptedBackendServer {
 public:
  struct RecordedRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string bodyText;
    // The body parsed; a discarded value when the body is not JSON.
    engine::Json body;
    std::chrono::steady_clock::time_point receivedAt;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    // "FunctionName" of a cloud-function call; empty for other requests.
    std::string functionName() const;
    // "FunctionParameter" of a cloud-function call; null when absent.
    engine::Json functionParameter() const;
  };

  struct Match {
    Match(std::string requestPath, std::string cloudFunction = {}, bool repeats = false)
        : path(std::move(requestPath)), functionName(std::move(cloudFunction)), repeat(repeats) {}

    std::string path;
    // When set, the body's "FunctionName" must equal it.
    std::string functionName;
    // Answers every fitting request, not just the next one.
    bool repeat;
  };

  struct Reply {
    int status = 200;
    // Sent as it stands, so a test can also send a body that is not JSON.
    std::string body;
    // Held back this long before answering; stopping the server ends the wait.
    std::chrono::milliseconds delay{0};
  };

  // Binds a free port and serves; throws std::runtime_error when it cannot.
  ScriptedBackendServer();
  ScriptedBackendServer(const ScriptedBackendServer&) = delete;
  ScriptedBackendServer& operator=(const ScriptedBackendServer&) = delete;
  ~ScriptedBackendServer();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const;

  void script(Match match, Reply reply);

  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount() const;
  std::size_t unscriptedRequestCount() const;

  // A reply of the given JSON text; throws std::invalid_argument when the text is not JSON.
  static Reply json(std::string_view jsonText, int status = 200);
  static Reply loginReply(std::string_view playFabId, std::string_view sessionTicket, bool newlyCreated = true);
  // A cloud function that ran; `resultJsonText` becomes "FunctionResult".
  static Reply functionResult(std::string_view functionName, std::string_view resultJsonText, std::uint64_t revision = 1);
  // A cloud function that failed on the server: no "FunctionResult", an "Error" record.
  static Reply scriptError(std::string_view functionName, std::string_view error, std::string_view message,
                           std::string_view stackTrace = "");
  // A failed call, for example (503, "ServiceUnavailable", "ServiceUnavailable", 1123, "down").
  static Reply backendError(int status, std::string_view statusText, std::string_view error, int errorCode,
                            std::string_view message);

  // Steps frames until the condition holds or the wall-clock limit passes; for completions
  // that come from a real worker thread. False when the limit passed first.
  static bool runFramesUntil(Harness& harness, const std::function<bool()>& condition,
                             std::chrono::milliseconds wallLimit = std::chrono::seconds(5));

 private:
  struct Entry {
    Match match;
    Reply reply;
    bool used = false;
  };

  Reply answer(const RecordedRequest& request);
  void holdBack(std::chrono::milliseconds delay);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<Entry> script_;
  std::vector<RecordedRequest> requests_;
  std::size_t unscripted_ = 0;
};

}  // namespace testing_support
