#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Json.h"

namespace services {

// What the device tells the backend when it logs in; the client adds its title id.
struct LoginWithAndroidDeviceIDRequest {
  std::string androidDeviceId;
  std::string androidDevice;
  std::string os;
  bool createAccount = true;
};

struct LoginResult {
  std::string playFabId;
  bool newlyCreated = false;
  std::string sessionTicket;
};

// A cloud function that ran and failed on the server.
struct ScriptError {
  std::string error;
  std::string message;
  std::string stackTrace;
};

struct ExecuteResult {
  std::string functionName;
  std::int64_t revision = 0;
  // Null when the reply carried none (the script failed, or returned nothing).
  engine::Json functionResult;
  std::optional<ScriptError> scriptError;
};

}  // namespace services
