#include "GameSupport/ScriptedBackendServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Support/Harness.h"

namespace testing_support {
namespace {

using engine::Json;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts are needed because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

ScriptedBackendServer::Reply okReply(Json data) {
  return ScriptedBackendServer::Reply{
      200, Json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}.dump()};
}

}  // namespace

std::optional<std::string> ScriptedBackendServer::RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

std::string ScriptedBackendServer::RecordedRequest::functionName() const {
  // A body that did not parse is a discarded value, not an object, so it ends here too. A
  // "FunctionName" that is not a string also counts as empty.
  if (!body.is_object()) return {};
  const auto found = body.find("FunctionName");
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Json ScriptedBackendServer::RecordedRequest::functionParameter() const {
  if (!body.is_object()) return nullptr;
  const auto found = body.find("FunctionParameter");
  return found != body.end() ? *found : Json(nullptr);
}

ScriptedBackendServer::ScriptedBackendServer() : server_(std::make_unique<httplib::Server>()) {
  // Without it the reply waits for the client's delayed acknowledgement, 40 ms a call.
  server_->set_tcp_nodelay(true);
  // Bounds how long stopping waits for a client that keeps its connection open.
  server_->set_keep_alive_timeout(1);
  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded{request.path, {request.headers.begin(), request.headers.end()}, request.body,
                             Json::parse(request.body, nullptr, false), std::chrono::steady_clock::now()};
    const Reply reply = answer(recorded);
    holdBack(reply.delay);
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("scripted backend: cannot bind a port on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
}

ScriptedBackendServer::~ScriptedBackendServer() {
  {
    // Setting the flag under the mutex closes the gap in which holdBack() has checked it but is
    // not yet waiting, and would miss the notification.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Delayed replies are woken before the server stops, because the join has to wait for handlers
  // still running.
  stopped_.notify_all();
  server_->stop();
  thread_.join();
}

std::string ScriptedBackendServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ScriptedBackendServer::script(Match match, Reply reply) {
  const std::lock_guard lock(mutex_);
  script_.push_back(Entry{std::move(match), std::move(reply)});
}

std::vector<ScriptedBackendServer::RecordedRequest> ScriptedBackendServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t ScriptedBackendServer::requestCount() const {
  const std::lock_guard lock(mutex_);
  return requests_.size();
}

std::size_t ScriptedBackendServer::unscriptedRequestCount() const {
  const std::lock_guard lock(mutex_);
  return unscripted_;
}

ScriptedBackendServer::Reply ScriptedBackendServer::answer(const RecordedRequest& request) {
  // One lock covers recording and choosing, so two requests at once cannot both take the same
  // single-use reply. The reply is returned by value because it is used after the lock is gone.
  const std::lock_guard lock(mutex_);
  requests_.push_back(request);
  const std::string functionName = request.functionName();
  for (Entry& entry : script_) {
    const Match& match = entry.match;
    const bool fits = match.path == request.path && (match.functionName.empty() || match.functionName == functionName);
    // With single-use replies A and B for one path, the first request takes A, the second skips A
    // and takes B, and a third counts as unscripted. A repeating entry hides later ones with the
    // same match.
    if (!fits || (entry.used && !match.repeat)) continue;
    entry.used = true;
    return entry.reply;
  }
  ++unscripted_;
  const std::string what = "no scripted reply for " + request.path + (functionName.empty() ? "" : " " + functionName);
  engine::Log::error("scripted backend: " + what);
  return backendError(500, "InternalServerError", "InternalServerError", 1110, what);
}

void ScriptedBackendServer::holdBack(std::chrono::milliseconds delay) {
  if (delay.count() <= 0) return;
  std::unique_lock lock(mutex_);
  // The predicate keeps a spurious wake-up from cutting the delay short, and returns at once if
  // stopping has already begun.
  stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

ScriptedBackendServer::Reply ScriptedBackendServer::json(std::string_view jsonText, int status) {
  // The text is only checked, not re-serialised, so its spacing and key order reach the client as
  // written.
  if (!Json::accept(jsonText)) throw std::invalid_argument("scripted reply is not JSON: " + std::string(jsonText));
  return Reply{status, std::string(jsonText)};
}

ScriptedBackendServer::Reply ScriptedBackendServer::loginReply(std::string_view playFabId,
                                                               std::string_view sessionTicket, bool newlyCreated) {
  return okReply(Json{{"PlayFabId", playFabId}, {"NewlyCreated", newlyCreated}, {"SessionTicket", sessionTicket}});
}

ScriptedBackendServer::Reply ScriptedBackendServer::functionResult(std::string_view functionName,
                                                                   std::string_view resultJsonText,
                                                                   std::uint64_t revision) {
  Json result = Json::parse(resultJsonText, nullptr, false);
  if (result.is_discarded()) throw std::invalid_argument("function result is not JSON: " + std::string(resultJsonText));
  return okReply(Json{{"FunctionName", functionName}, {"Revision", revision}, {"FunctionResult", std::move(result)}});
}

ScriptedBackendServer::Reply ScriptedBackendServer::scriptError(std::string_view functionName, std::string_view error,
                                                                std::string_view message, std::string_view stackTrace) {
  // The failure sits inside a 200 reply: the call itself succeeded, and the client has to look for
  // "Error" in the data.
  return okReply(Json{{"FunctionName", functionName},
                      {"Revision", 1},
                      {"Error", Json{{"Error", error}, {"Message", message}, {"StackTrace", stackTrace}}}});
}

ScriptedBackendServer::Reply ScriptedBackendServer::backendError(int status, std::string_view statusText,
                                                                 std::string_view error, int errorCode,
                                                                 std::string_view message) {
  return Reply{status, Json{{"code", status},
                            {"status", statusText},
                            {"error", error},
                            {"errorCode", errorCode},
                            {"errorMessage", message}}
                           .dump()};
}

bool ScriptedBackendServer::runFramesUntil(Harness& harness, const std::function<bool()>& condition,
                                           std::chrono::milliseconds wallLimit) {
  const auto giveUp = std::chrono::steady_clock::now() + wallLimit;
  // The condition is tested before the limit and before any frame, so one that already holds
  // returns true without advancing the game. The limit is wall time, and the short sleep gives
  // worker threads a chance to finish.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    harness.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
