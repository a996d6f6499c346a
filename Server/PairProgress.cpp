#include "Server/PairProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace server {

std::optional<std::vector<int>> readPairProgress(const Json& progress) {
  if (!progress.is_array()) return std::nullopt;
  std::vector<int> indices;
  indices.reserve(progress.size());
  for (const Json& index : progress) {
    if (index.type() == Json::value_t::number_unsigned) {
      const auto value = index.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      indices.push_back(static_cast<int>(value));
    } else if (index.type() == Json::value_t::number_integer) {
      const auto value = index.get<std::int64_t>();
      if (value < 0 || value > std::numeric_limits<int>::max()) return std::nullopt;
      indices.push_back(static_cast<int>(value));
    } else {
      return std::nullopt;
    }
  }
  return indices;
}

bool startsWith(const std::vector<int>& progress, const std::vector<int>& prefix) {
  return progress.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), progress.begin());
}

}  // namespace server
