/*
 * Sends logins and cloud function calls as JSON through the transport, and turns each answer into
 * exactly one of two callbacks, success or failure. A login's reply fills the shared session with
 * ticket and account id, and later function calls read the ticket from it, so a login has to
 * succeed before calls carry one. Reply handlers hold the session only weakly: once the client is
 * gone they return without calling back.
 */
#include "Services/BackendClient.h"

#include <stdexcept>
#include <utility>

#include "Engine/Core/Log.h"
#include "Services/BackendReplyDecoder.h"

namespace services {
namespace {

// Compact JSON on one line. Invalid UTF-8 in a string, such as an odd device name, becomes the
// replacement character; the default handler would throw.
std::string wireText(const engine::Json& body) {
  return body.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// A failed login might read "backend: login failed: ServiceUnavailable (1123, HTTP 503) ..."; HTTP
// 0 means no answer arrived.
void logFailure(const std::string& what, const BackendError& error) {
  engine::Log::error("backend: " + what + " failed: " + error.errorName + " (" + std::to_string(error.errorNumber()) +
                     ", HTTP " + std::to_string(error.httpCode) + ") " + error.errorMessage);
}

}  // namespace

BackendClient::BackendClient(std::string titleId, std::unique_ptr<BackendTransport> transport)
    : titleId_(std::move(titleId)), transport_(std::move(transport)) {
  // Tests the member, since the parameter has already been moved from.
  if (!transport_) throw std::invalid_argument("BackendClient needs a transport");
}

BackendClient::~BackendClient() = default;

void BackendClient::loginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, LoginSuccess onSuccess,
                                             Failure onError) {
  const engine::Json body{{"TitleId", titleId_},
                          {"AndroidDeviceId", request.androidDeviceId},
                          {"AndroidDevice", request.androidDevice},
                          {"OS", request.os},
                          {"CreateAccount", request.createAccount}};
  engine::Log::info("backend: LoginWithAndroidDeviceID for title " + titleId_);
  std::weak_ptr<Session> session = session_;
  transport_->post(loginPath, "", wireText(body),
                   [session, onSuccess = std::move(onSuccess), onError = std::move(onError)](TransportResponse response) {
                     // The strong reference keeps the session alive to the end of the handler,
                     // even if a callback destroys the client.
                     const auto live = session.lock();
                     if (!live) return;
                     auto decoded = BackendReplyDecoder::decodeLogin(response);
                     // A failed login leaves the ticket and account id of an earlier one in place.
                     if (auto* error = std::get_if<BackendError>(&decoded)) {
                       logFailure("login", *error);
                       onError(*error);
                       return;
                     }
                     const LoginResult& result = std::get<LoginResult>(decoded);
                     live->ticket = result.sessionTicket;
                     {
                       // Only the account id is locked, because playFabId() may read it from any
                       // thread. The block releases the mutex before onSuccess, which could
                       // otherwise deadlock by calling playFabId().
                       const std::lock_guard lock(live->playFabIdMutex);
                       live->playFabId = result.playFabId;
                     }
                     engine::Log::info("backend: logged in as " + result.playFabId +
                                       (result.newlyCreated ? " (new account)" : ""));
                     onSuccess(result);
                   });
}

std::string BackendClient::playFabId() const {
  const std::lock_guard lock(session_->playFabIdMutex);
  return session_->playFabId;
}

void BackendClient::executeCloudScript(const std::string& functionName, const engine::Json& functionParameter,
                                       std::optional<std::int32_t> specificRevision, ExecuteSuccess onSuccess,
                                       Failure onError) {
  engine::Json body{{"FunctionName", functionName}, {"FunctionParameter", functionParameter}};
  // Without a pinned revision the key is left out altogether, not sent as null.
  if (specificRevision) body["SpecificRevision"] = *specificRevision;
  engine::Log::info("backend: ExecuteCloudScript " + functionName);
  std::weak_ptr<Session> session = session_;
  // The ticket is read at the time of the call, so a later login does not change requests already
  // posted; before the first login it is empty.
  transport_->post(executePath, session_->ticket, wireText(body),
                   [session, functionName, onSuccess = std::move(onSuccess),
                    onError = std::move(onError)](TransportResponse response) {
                     if (session.expired()) return;
                     auto decoded = BackendReplyDecoder::decodeExecute(response);
                     if (auto* error = std::get_if<BackendError>(&decoded)) {
                       logFailure(functionName, *error);
                       onError(*error);
                       return;
                     }
                     // A script that ran but failed is reported in the result's scriptError, so
                     // onSuccess must look there too.
                     onSuccess(std::get<ExecuteResult>(decoded));
                   });
}

}  // namespace services
