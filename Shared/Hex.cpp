/*
 * Turns bytes into hexadecimal text by looking up each half in a digit table, so 0x2F gives "2f".
 */
#include "Shared/Hex.h"

namespace hex {

std::string encode(std::span<const unsigned char> bytes, Letters letters) {
  const char* digits = letters == Letters::lower ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0xfu]);
  }
  return text;
}

}  // namespace hex
