#pragma once

// The paths the client posts to and the backend serves.

namespace wire {

inline constexpr const char* loginPath = "/Client/LoginWithAndroidDeviceID";
inline constexpr const char* executePath = "/Client/ExecuteCloudScript";
inline constexpr const char* verifyAppCheckTokenPath = "/api/v1/verify-app-check-token";

}  // namespace wire
