#pragma once

#include <string>
#include <string_view>

namespace services {

// Error codes of the backend service. A code the client does not know keeps its number.
enum class BackendErrorCode : int {
  UnknownError = 1,
  // No readable answer arrived: refused, reset, timed out or an unreadable body.
  ConnectionError = 2,
  InvalidParams = 1000,
  AccountNotFound = 1001,
  APINotFound = 1011,
  NotAuthenticated = 1074,
  InternalServerError = 1110,
  ServiceUnavailable = 1123,
  DownstreamServiceUnavailable = 1127,
  ConcurrentEditError = 1133,
  APIClientRequestRateLimitExceeded = 1199,
  OverLimit = 1214,
  DataUpdateRateExceeded = 1287,
  APIConcurrentRequestLimitExceeded = 1342,
};

// The name of a known code ("ServiceUnavailable"); "UnknownError" for any other number.
std::string_view backendErrorName(BackendErrorCode code);

// Transient backend conditions after which the same call may succeed; never a transport failure.
bool isRetryable(BackendErrorCode code);

// A failed backend call as the game sees it.
struct BackendError {
  // HTTP status of the answer; 0 when none arrived.
  int httpCode = 0;
  // HTTP status text of the answer ("ServiceUnavailable"); empty when none arrived.
  std::string httpStatus;
  BackendErrorCode errorCode = BackendErrorCode::ConnectionError;
  // The backend's name for the code, as sent; the known name when the answer gave none.
  std::string errorName;
  std::string errorMessage;

  int errorNumber() const { return static_cast<int>(errorCode); }
  bool retryable() const { return isRetryable(errorCode); }
};

}  // namespace services
