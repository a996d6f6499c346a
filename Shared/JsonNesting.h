#pragma once

// How deep a JSON text may nest its arrays and objects. The JSON library copies, compares and
// writes values recursively, so a body nested tens of thousands of levels deep ends a thread
// on its stack; both ends refuse such a text before parsing it. No message of the protocol
// comes near the limit.

#include <cstddef>
#include <string_view>

namespace rules {

inline constexpr std::size_t jsonNestingLimit = 64;

// False when an array or object of `text` lies more than `limit` levels deep. Brackets inside
// strings do not count; whether the text is valid JSON is left to the parser.
inline bool jsonNestingWithin(std::string_view text, std::size_t limit = jsonNestingLimit) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace rules
