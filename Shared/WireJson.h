#pragma once

// The JSON both sides of the wire speak.

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace wire {

// Keys keep insertion order: requests and replies are written, sent and read key by key.
using Json = nlohmann::ordered_json;

// A JSON integer as a signed 64-bit number, whether the parser typed it signed or unsigned;
// none for any other value, and for an unsigned one beyond the signed range.
inline std::optional<std::int64_t> integerValue(const Json& value) {
  if (value.type() == Json::value_t::number_integer) return value.get<std::int64_t>();
  if (value.type() != Json::value_t::number_unsigned) return std::nullopt;
  const auto number = value.get<std::uint64_t>();
  if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

}  // namespace wire
