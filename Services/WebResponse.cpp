/*
 * Finds response headers by name, with the comparison that WebRequest shares.
 */
#include "Services/WebResponse.h"

#include <algorithm>
#include <cctype>

namespace services {

std::optional<std::string> WebResponse::header(std::string_view name) const {
  for (const auto& [headerName, value] : headers) {
    if (sameHeaderName(headerName, name)) return value;
  }
  return std::nullopt;
}

bool WebResponse::sameHeaderName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower() is undefined for negative values other than EOF, hence the casts. Names of
    // different length are never equal.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace services
