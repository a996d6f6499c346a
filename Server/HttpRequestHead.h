#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The request line and the headers of one HTTP/1.x request, as far as the backend reads them.
struct HttpRequestHead {
  std::string method;
  std::string path;  // without the query
  std::string authorization;
  std::uint64_t contentLength = 0;
  bool keepAlive = true;
  bool expectsContinue = false;

  // `head` runs up to the blank line, without it. Nothing, with `fault` set, for a head that is
  // not HTTP/1.x or whose body length cannot be known.
  static std::optional<HttpRequestHead> parse(std::string_view head, std::string& fault);
};

}  // namespace server
