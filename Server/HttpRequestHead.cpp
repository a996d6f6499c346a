/*
 * Reads a request head in one pass: the request line first, then header after header until the
 * text is used up. The helpers cut views out of the caller's text, and characters are copied only
 * when they are stored in the result. The first fault ends the parse, while headers the backend
 * has no use for are skipped.
 */
#include "Server/HttpRequestHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace server {
namespace {

bool sameText(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal cannot run past the end of b. The casts are needed
  // because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The next line, without its CRLF, advancing `rest`.
std::string_view nextLine(std::string_view& rest) {
  // Without a CRLF the whole remainder is the last line and `rest` becomes empty, which ends the
  // caller's loop.
  const std::size_t end = rest.find("\r\n");
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
  return line;
}

// "GET /a?b=1 HTTP/1.1" has its spaces at 3 and 10, so the target is the 6 characters from 4 and
// the path is "/a". Versions other than 1.1 start without keep-alive.
bool parseRequestLine(std::string_view line, HttpRequestHead& head) {
  const std::size_t first = line.find(' ');
  const std::size_t second = line.find(' ', first == std::string_view::npos ? first : first + 1);
  if (first == 0 || first == std::string_view::npos || second == std::string_view::npos) return false;
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (target.empty() || target.front() != '/' || !version.starts_with("HTTP/1.")) return false;
  head.method = line.substr(0, first);
  head.path = target.substr(0, target.find('?'));
  head.keepAlive = version == "HTTP/1.1";
  return true;
}

}  // namespace

std::optional<HttpRequestHead> HttpRequestHead::parse(std::string_view text, std::string& fault) {
  HttpRequestHead head;
  if (!parseRequestLine(nextLine(text), head)) {
    fault = "the request line is not HTTP/1.x";
    return std::nullopt;
  }
  bool lengthGiven = false;
  while (!text.empty()) {
    const std::string_view line = nextLine(text);
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) {
      fault = "a header line has no name";
      return std::nullopt;
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (sameText(name, "Content-Length")) {
      std::uint64_t length = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
      // from_chars stops at the first non-digit, so "12x" fails the end check, and a number too
      // big for 64 bits sets the error. A repeated header passes only with the same number: 5 and
      // 5, not 5 and 6.
      if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
          (lengthGiven && length != head.contentLength)) {
        fault = "the Content-Length is not one number";
        return std::nullopt;
      }
      head.contentLength = length;
      lengthGiven = true;
    } else if (sameText(name, "Transfer-Encoding")) {
      fault = "a body must come with a Content-Length";
      return std::nullopt;
    } else if (sameText(name, "Connection")) {
      // Any other value leaves the default that came from the version.
      if (sameText(value, "close")) head.keepAlive = false;
      if (sameText(value, "keep-alive")) head.keepAlive = true;
    } else if (sameText(name, "Expect")) {
      head.expectsContinue = sameText(value, "100-continue");
    } else if (sameText(name, "X-Authorization")) {
      head.authorization = value;
    }
  }
  return head;
}

}  // namespace server
