#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

// One HTTP request to an outside service. Headers go out in the order they stand here.
struct WebRequest {
  using Header = std::pair<std::string, std::string>;

  std::string method = "GET";
  std::string url;
  std::vector<Header> headers;
  // None sends no body at all, also with POST.
  std::optional<std::string> body;

  // Every value of the header of that name (names compare without case), in order.
  std::vector<std::string> headerValues(std::string_view name) const;

  // A query value with everything but letters, digits and "-._~" written as %XX, so it can
  // neither end its parameter nor add one.
  static std::string percentEncoded(std::string_view value);
};

}  // namespace services
