#pragma once

// The paths the client posts to and the backend serves.

namespace wire {

inline constexpr const char* loginPath = "/Client/LoginWithAndroidDeviceID";
inline constexpr const char* executePath = "/Client/ExecuteCloudScript";

}  // namespace wire
