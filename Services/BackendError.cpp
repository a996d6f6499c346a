/*
 * Gives error codes their names and sorts out those worth another try. The name switch has no
 * default, so a compiler that checks switches over enums can point out a new code without a name.
 * The retry switch has one, so a new code is not retried until it is listed.
 */
#include "Services/BackendError.h"

namespace services {

std::string_view backendErrorName(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::UnknownError: return "UnknownError";
    case BackendErrorCode::ConnectionError: return "ConnectionError";
    case BackendErrorCode::InvalidParams: return "InvalidParams";
    case BackendErrorCode::AccountNotFound: return "AccountNotFound";
    case BackendErrorCode::APINotFound: return "APINotFound";
    case BackendErrorCode::NotAuthenticated: return "NotAuthenticated";
    case BackendErrorCode::InternalServerError: return "InternalServerError";
    case BackendErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case BackendErrorCode::DownstreamServiceUnavailable: return "DownstreamServiceUnavailable";
    case BackendErrorCode::ConcurrentEditError: return "ConcurrentEditError";
    case BackendErrorCode::APIClientRequestRateLimitExceeded: return "APIClientRequestRateLimitExceeded";
    case BackendErrorCode::OverLimit: return "OverLimit";
    case BackendErrorCode::DataUpdateRateExceeded: return "DataUpdateRateExceeded";
    case BackendErrorCode::APIConcurrentRequestLimitExceeded: return "APIConcurrentRequestLimitExceeded";
  }
  // Reached by numbers from a reply that match no enumerator: 1500 keeps its value in the error
  // but is named "UnknownError".
  return "UnknownError";
}

bool isRetryable(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::APIClientRequestRateLimitExceeded:
    case BackendErrorCode::APIConcurrentRequestLimitExceeded:
    case BackendErrorCode::ConcurrentEditError:
    case BackendErrorCode::DataUpdateRateExceeded:
    case BackendErrorCode::DownstreamServiceUnavailable:
    case BackendErrorCode::OverLimit:
    case BackendErrorCode::ServiceUnavailable:
      return true;
    // ConnectionError falls in here: without a readable answer nobody can tell whether the call
    // took effect.
    default:
      return false;
  }
}

}  // namespace services
