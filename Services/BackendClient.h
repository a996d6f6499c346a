#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Services/BackendError.h"
#include "Services/BackendResults.h"
#include "Services/BackendTransport.h"
#include "Shared/WirePaths.h"

namespace services {

// The game's client of the backend service: login with the device id, then named cloud
// functions. It keeps the session ticket of the last login and sends it with every call.
// Completions run on the main thread in a later frame, never inside the call; those of a
// client that has been destroyed are dropped.
class BackendClient {
 public:
  using LoginSuccess = std::function<void(const LoginResult&)>;
  using ExecuteSuccess = std::function<void(const ExecuteResult&)>;
  using Failure = std::function<void(const BackendError&)>;

  static constexpr const char* loginPath = wire::loginPath;
  static constexpr const char* executePath = wire::executePath;

  BackendClient(std::string titleId, std::unique_ptr<BackendTransport> transport);
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;
  ~BackendClient();

  void loginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, LoginSuccess onSuccess,
                                Failure onError);
  // `specificRevision` pins the cloud-script revision; none runs the live one.
  void executeCloudScript(const std::string& functionName, const engine::Json& functionParameter,
                          std::optional<std::int32_t> specificRevision, ExecuteSuccess onSuccess, Failure onError);

  const std::string& titleId() const { return titleId_; }
  bool isLoggedIn() const { return !session_->ticket.empty(); }
  // The account of the last login, empty before; from any thread.
  std::string playFabId() const;

 private:
  struct Session {
    std::string ticket;
    std::mutex playFabIdMutex;
    std::string playFabId;
  };

  std::string titleId_;
  std::shared_ptr<Session> session_ = std::make_shared<Session>();
  std::unique_ptr<BackendTransport> transport_;
};

}  // namespace services
