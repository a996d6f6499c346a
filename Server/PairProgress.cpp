/*
 * Reads reported tile indices and compares two progress lists by their beginnings.
 */
#include "Server/PairProgress.h"

#include <algorithm>
#include <limits>

#include "Shared/WireJson.h"

namespace server {

std::optional<std::vector<int>> readPairProgress(const Json& progress) {
  if (!progress.is_array()) return std::nullopt;
  std::vector<int> indices;
  indices.reserve(progress.size());
  for (const Json& index : progress) {
    const auto value = wire::integerValue(index);
    // One bad element rejects the whole list, while an empty array gives an empty vector, not
    // nullopt.
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) return std::nullopt;
    indices.push_back(static_cast<int>(*value));
  }
  return indices;
}

bool startsWith(const std::vector<int>& progress, const std::vector<int>& prefix) {
  // The size test comes first because std::equal reads as many elements of progress as prefix has.
  return progress.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), progress.begin());
}

}  // namespace server
