/*
 * Checks a gamertag by decoding its UTF-8 one code point at a time, stopping at the first blank or
 * control character and otherwise adding up UTF-16 units for the length limits.
 */
#include "Server/GamerTag.h"

#include <cstddef>
#include <cstdint>

namespace server {
namespace {

constexpr std::size_t shortest = 3;
constexpr std::size_t longest = 30;

// The next code point of the UTF-8 text, advancing `at`; a malformed sequence yields some code
// point without reading past the end.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits: C2 A0
  // gives 2, then (2 << 6) | 0x20 = 0xA0.
  const auto lead = static_cast<unsigned char>(text[at++]);
  int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t point = continuation == 0 ? lead : lead & (0x3F >> continuation);
  for (; continuation > 0 && at < text.size(); --continuation) {
    point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return point;
}

bool isControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

// Includes characters that show nothing at all, such as the zero-width space 0x200B and 0xFEFF.
bool isBlank(char32_t point) {
  return point == 0x20 || point == 0xA0 || point == 0x1680 || (point >= 0x2000 && point <= 0x200B) ||
         point == 0x2028 || point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000 ||
         point == 0xFEFF;
}

}  // namespace

std::optional<std::string> gamerTagFault(std::string_view gamerTag) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < gamerTag.size();) {
    const char32_t point = nextCodePoint(gamerTag, at);
    if (isControl(point) || isBlank(point)) return "A VELKORO gamertag has no spaces or control characters.";
    // Code points above 0xFFFF take a surrogate pair, so 15 emoji of one such code point each
    // reach the limit of 30.
    units += point > 0xFFFF ? 2 : 1;
  }
  if (units == 0) return "Please enter your VELKORO gamertag\n(from your VELKORO wallet)";
  if (units < shortest) return "The VELKORO gamertag you entered is too short!";
  if (units > longest) return "The VELKORO gamertag you entered is too long!";
  return std::nullopt;
}

}  // namespace server
