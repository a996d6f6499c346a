#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Shared/JsonNesting.h"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input as the wire ends read JSON: refused when too deep or not JSON.
inline std::optional<nlohmann::ordered_json> parseWireJson(std::string_view input) {
  if (!rules::jsonNestingWithin(input)) return std::nullopt;
  nlohmann::ordered_json value = nlohmann::ordered_json::parse(input, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace fuzz
