/*
 * Decodes an answer in two stages: successData() checks transport, nesting, JSON and status and
 * takes out the "data" object, then decodeLogin() or decodeExecute() reads its own fields from it.
 * Faults found on the way are returned as a BackendError, not thrown. An answer that cannot be
 * read becomes a ConnectionError, whatever its status, while a readable one outside 2xx keeps the
 * backend's own code.
 */
#include "Services/BackendReplyDecoder.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Shared/JsonNesting.h"
#include "Shared/WireJson.h"

namespace services {
namespace {

using engine::Json;

BackendError connectionError(int httpCode, std::string message) {
  return BackendError{httpCode, "", BackendErrorCode::ConnectionError,
                      std::string(backendErrorName(BackendErrorCode::ConnectionError)), std::move(message)};
}

// The pointer leads into `object` and is good only as long as that lives unchanged. A key holding
// JSON null still gives a pointer, not nullptr.
const Json* member(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// A value of another type counts as missing, since get<std::string>() would throw on it.
std::optional<std::string> textMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::int64_t> integerMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  return wire::integerValue(*value);
}

BackendError backendError(int httpCode, const Json& body) {
  const auto number = integerMember(body, "errorCode");
  // Only asks whether the number fits an int, not whether it has a name. Without the check
  // 4294968419, which is 2^32 + 1123, could be narrowed to 1123 and pass for ServiceUnavailable.
  const bool known = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
  const BackendErrorCode code = known ? static_cast<BackendErrorCode>(*number) : BackendErrorCode::UnknownError;
  return BackendError{httpCode, textMember(body, "status").value_or(""), code,
                      textMember(body, "error").value_or(std::string(backendErrorName(code))),
                      textMember(body, "errorMessage").value_or("")};
}

// The "data" object of a successful answer, or the error the answer stands for.
std::variant<Json, BackendError> successData(const TransportResponse& response) {
  if (response.failed()) return connectionError(0, response.failure);
  // Has to come before the parse, so that no document is built from a body nested too deep.
  if (!rules::jsonNestingWithin(response.body)) {
    return connectionError(response.status, "unreadable reply body: nested deeper than " +
                                                std::to_string(rules::jsonNestingLimit) + " levels");
  }
  // The false turns exceptions off: malformed text gives a discarded value, caught below. An HTML
  // page sent with a 502 thus ends as a ConnectionError with httpCode 502.
  Json body = Json::parse(response.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    return connectionError(response.status, "unreadable reply body (HTTP " + std::to_string(response.status) + ")");
  }
  const bool success = response.status >= 200 && response.status < 300;
  const auto data = body.find("data");
  if (success && data != body.end() && data->is_object()) return std::move(*data);
  // Outside 2xx the body is read as an error even if it holds "data". What is left is a 2xx answer
  // without a usable one, such as {"data": null}.
  if (!success) return backendError(response.status, body);
  return connectionError(response.status, "reply without a data object");
}

ScriptError scriptError(const Json& error) {
  return ScriptError{textMember(error, "Error").value_or(""), textMember(error, "Message").value_or(""),
                     textMember(error, "StackTrace").value_or("")};
}

}  // namespace

std::variant<LoginResult, BackendError> BackendReplyDecoder::decodeLogin(const TransportResponse& response) {
  auto decoded = successData(response);
  if (auto* error = std::get_if<BackendError>(&decoded)) return std::move(*error);
  const Json& data = std::get<Json>(decoded);
  auto playFabId = textMember(data, "PlayFabId");
  auto sessionTicket = textMember(data, "SessionTicket");
  // An empty ticket is refused because BackendClient takes it to mean not logged in.
  if (!playFabId || !sessionTicket || sessionTicket->empty()) {
    return connectionError(response.status, "login reply without PlayFabId or SessionTicket");
  }
  const Json* newlyCreated = member(data, "NewlyCreated");
  // The type is tested before get<bool>(), which throws on anything but a boolean; a missing or
  // odd value counts as false.
  return LoginResult{std::move(*playFabId), newlyCreated && newlyCreated->is_boolean() && newlyCreated->get<bool>(),
                     std::move(*sessionTicket)};
}

std::variant<ExecuteResult, BackendError> BackendReplyDecoder::decodeExecute(const TransportResponse& response) {
  auto decoded = successData(response);
  if (auto* error = std::get_if<BackendError>(&decoded)) return std::move(*error);
  // Not const, so that FunctionResult, which may be large, can be moved out instead of copied.
  Json& data = std::get<Json>(decoded);
  ExecuteResult result;
  result.functionName = textMember(data, "FunctionName").value_or("");
  result.revision = integerMember(data, "Revision").value_or(0);
  if (const auto found = data.find("FunctionResult"); found != data.end()) result.functionResult = std::move(*found);
  const Json* error = member(data, "Error");
  // A failed script is still a decoded result, not a BackendError; an "Error" of null leaves
  // scriptError empty.
  if (error && error->is_object()) result.scriptError = scriptError(*error);
  return result;
}

}  // namespace services
