/*
 * Looks up request headers by name and escapes text for use in a query.
 */
#include "Services/WebRequest.h"

#include "Services/WebResponse.h"

namespace services {

std::vector<std::string> WebRequest::headerValues(std::string_view name) const {
  std::vector<std::string> values;
  for (const Header& header : headers) {
    if (WebResponse::sameHeaderName(header.first, name)) values.push_back(header.second);
  }
  return values;
}

std::string WebRequest::percentEncoded(std::string_view value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : value) {
    // Bytes above 0x7F may be negative as char and would index outside hex. UTF-8 text is escaped
    // byte by byte: "é" is C3 A9 and becomes "%C3%A9", while a space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += hex[byte >> 4];
      encoded += hex[byte & 0x0f];
    }
  }
  return encoded;
}

}  // namespace services
