#pragma once

#include <optional>
#include <vector>

#include "Server/Json.h"

namespace server {

// The pair progress a client reports ("gameProgress"): server tile indices, two per match in
// match order. Nothing when it is not an array of non-negative integers that fit an int.
std::optional<std::vector<int>> readPairProgress(const Json& progress);

// Whether `progress` begins with every index of `prefix`, in order.
bool startsWith(const std::vector<int>& progress, const std::vector<int>& prefix);

}  // namespace server
