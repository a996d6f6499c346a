#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Keys keep insertion order: requests and replies are compared and sent key by key.
using Json = nlohmann::ordered_json;

}  // namespace engine
