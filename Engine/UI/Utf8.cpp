/*
 * Converts between UTF-8 bytes and code points and measures text in UTF-16 units. The functions
 * that read UTF-8 all step through it with decodeAt, which consumes at least one byte per call, so
 * their loops end on malformed input too and agree on where characters begin.
 */
#include "Engine/UI/Utf8.h"

namespace engine {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one character at position; advances position past it.
char32_t decodeAt(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return replacement;
  }
  for (int i = 0; i < extra; ++i) {
    // Text that ends inside a sequence gives one replacement for the bytes read so far.
    if (position >= text.size()) return replacement;
    const auto next = static_cast<unsigned char>(text[position]);
    // The offending byte is not consumed, so it is decoded next as a lead byte: E2 41 gives U+FFFD
    // and then "A".
    if ((next & 0xC0) != 0x80) return replacement;
    value = (value << 6) | (next & 0x3F);
    ++position;
  }
  // Indexed by the number of continuation bytes, the least value that needs that length. C1 81
  // works out to 0x41, below 0x80, and is refused as overlong.
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return replacement;
  return value;
}

std::size_t utf16Units(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

}  // namespace

std::u32string Utf8::decode(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) decoded.push_back(decodeAt(text, position));
  return decoded;
}

// The lead byte carries the length and the top bits, and each following byte six more: U+20AC
// becomes E2 82 AC.
void Utf8::append(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) {
    text.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string Utf8::encode(std::u32string_view codePoints) {
  std::string text;
  text.reserve(codePoints.size());
  for (const char32_t codePoint : codePoints) append(text, codePoint);
  return text;
}

std::size_t Utf8::utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t position = 0; position < text.size();) units += utf16Units(decodeAt(text, position));
  return units;
}

// With maxUnits 2, "a" followed by a character of two units keeps only "a", as the total would be
// 3.
std::string Utf8::truncateToUtf16(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    // Decoding moves a copy, so position stays at the end of the last character that fitted.
    std::size_t next = position;
    units += utf16Units(decodeAt(text, next));
    if (units > maxUnits) break;
    position = next;
  }
  return std::string(text.substr(0, position));
}

// Scans from the start to find where the last character begins. Empty text stays empty.
std::string Utf8::dropLast(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t position = 0; position < text.size();) {
    last = position;
    decodeAt(text, position);
  }
  return std::string(text.substr(0, last));
}

}  // namespace engine
