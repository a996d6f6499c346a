/*
 * Checks ad revenue amounts and converts them to whole micro-dollars or to text.
 */
#include "Source/AdRevenue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "Engine/Core/Log.h"

double AdRevenue::usable(double revenue, const std::string& what) {
  if (std::isfinite(revenue) && std::abs(revenue) <= std::numeric_limits<float>::max()) return revenue;
  engine::Log::error("ad revenue " + std::to_string(revenue) + " of the " + what + " is not a usable amount; counted as 0");
  return 0;
}

std::int32_t AdRevenue::microDollars(double dollars) {
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // NaN would pass through clamp() unchanged, and casting it to an integer is undefined.
  if (std::isnan(dollars)) return 0;
  // 1.5 gives 1500000; 3000 would give 3000000000 and is held at 2147483647.
  return static_cast<std::int32_t>(std::clamp(dollars * 1'000'000, lowest, highest));
}

std::string AdRevenue::text(float dollars) {
  std::array<char, 32> buffer{};
  // Writes the shortest text that reads back as the same float, with no terminating zero, so the
  // end pointer sets the length.
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), dollars).ptr;
  return std::string(buffer.data(), end);
}
