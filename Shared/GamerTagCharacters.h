#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Which characters a payout gamertag may hold, for the backend's check and the game's clean-up
// alike: a tag must not be able to look like another one.
namespace rules {

// The code point of the UTF-8 text at `at`, advancing past it; nothing, advancing one byte, for
// a sequence that is cut short, overlong, a surrogate or beyond U+10FFFF.
constexpr std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int continuation = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (continuation < 0 || (lead >= 0xF0 && continuation != 3)) return std::nullopt;
  if (at + static_cast<std::size_t>(continuation) > text.size()) return std::nullopt;
  char32_t point = lead & (0x3F >> continuation);
  for (int i = 0; i < continuation; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 4> shortest = {0, 0x80, 0x800, 0x10000};
  if (point < shortest[static_cast<std::size_t>(continuation)] || point > 0x10FFFF ||
      (point >= 0xD800 && point <= 0xDFFF)) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(continuation);
  return point;
}

// Unicode's White_Space property.
constexpr bool isWhiteSpace(char32_t point) {
  return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 || point == 0x1680 ||
         (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 || point == 0x202F ||
         point == 0x205F || point == 0x3000;
}

// The text without the white space at either end.
constexpr std::string_view trimWhiteSpace(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto point = nextCodePoint(text, at);
    if (!point || !isWhiteSpace(*point)) break;
    start = at;
  }
  std::size_t end = start;
  for (std::size_t at = start; at < text.size();) {
    const auto point = nextCodePoint(text, at);
    if (!point || !isWhiteSpace(*point)) end = at;
  }
  return text.substr(start, end - start);
}

namespace detail {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Controls (Cc), format characters (Cf), spaces and separators (Zs, Zl, Zp), surrogates (Cs),
// private use (Co), the combining marks of the blocks made of them and of Hebrew and Arabic
// (Mn, Me), and the unassigned code points that are known to stay so: the specials' gap, the
// tail of plane 3 and the planes 4 to 14 (plane 14 holds only tags and variation selectors).
inline constexpr auto refusedInGamerTag = std::to_array<CodePointRange>({
    {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0300, 0x036F},   {0x0483, 0x0489},
    {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7},
    {0x0600, 0x0605},   {0x0610, 0x061A},   {0x061C, 0x061C},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DD},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180B, 0x180F},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x20D0, 0x20FF},
    {0x3000, 0x3000},   {0x3099, 0x309A},   {0xD800, 0xF8FF},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D167, 0x1D169}, {0x1D173, 0x1D182}, {0x323B0, 0xEFFFF},
    {0xF0000, 0x10FFFF},
});

}  // namespace detail

// False for a code point that could make a tag look like another: see the table above, and the
// noncharacters U+nFFFE and U+nFFFF of every plane, and what lies beyond U+10FFFF. The ASCII
// space is refused too.
constexpr bool mayAppearInGamerTag(char32_t point) {
  if ((point & 0xFFFE) == 0xFFFE || point > 0x10FFFF) return false;
  for (const detail::CodePointRange& range : detail::refusedInGamerTag) {
    if (point >= range.first && point <= range.last) return false;
  }
  return true;
}

}  // namespace rules
