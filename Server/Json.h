#pragma once

#include <nlohmann/json.hpp>

namespace server {

// Keys keep insertion order: the client reads replies key by key in the order they are written.
using Json = nlohmann::ordered_json;

}  // namespace server
