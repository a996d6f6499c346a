#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers. Text lengths that the game checks count UTF-16 code units, as the player's
// platform counts them: a character outside the basic plane counts two.
class Utf8 {
 public:
  // Code points of the text; a malformed byte decodes as U+FFFD.
  static std::u32string decode(std::string_view text);
  static std::string encode(std::u32string_view codePoints);
  static void append(std::string& text, char32_t codePoint);
  static std::size_t utf16Length(std::string_view text);
  // The longest prefix of whole characters of at most maxUnits UTF-16 units.
  static std::string truncateToUtf16(std::string_view text, std::size_t maxUnits);
  // The text without its last character.
  static std::string dropLast(std::string_view text);
};

}  // namespace engine
