#pragma once

// The prize-wheel check value: the client sends it with a spin ("ms"), computed from the wheel
// seed the server gave it and the player's account id; the server recomputes and compares.
//
// Derivation (the constants are this project's own; client and server both use this header):
//   - no value when the seed's decimal text is shorter than four characters or the id is empty
//     (the client then sends a random four-digit number, which the server refuses);
//   - start = |seed| mod (id length), step = (|seed| mod 7) + 1;
//   - four digits: digit i = (character code of the upper-cased id at the current position +
//     value of the seed's decimal character i) mod 10, where a '-' counts 0; the position then
//     advances by step, wrapping at the id's length;
//   - the four digits read as a decimal number n are folded to 1000 + n mod 9000.

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

inline constexpr int prizeWheelCheckDigits = 4;
inline constexpr int prizeWheelCheckStep = 7;
inline constexpr int prizeWheelCheckLowest = 1000;
inline constexpr int prizeWheelCheckRange = 9000;

inline std::optional<int> prizeWheelCheckValue(std::int64_t seed, std::string_view accountId) {
  const std::string seedText = std::to_string(seed);
  if (seedText.size() < prizeWheelCheckDigits || accountId.empty()) return std::nullopt;
  const std::uint64_t magnitude = seed < 0 ? 0 - static_cast<std::uint64_t>(seed) : static_cast<std::uint64_t>(seed);
  std::size_t position = magnitude % accountId.size();
  const std::size_t step = magnitude % prizeWheelCheckStep + 1;
  int number = 0;
  for (int i = 0; i < prizeWheelCheckDigits; ++i) {
    const int idCharacter = std::toupper(static_cast<unsigned char>(accountId[position]));
    const char seedCharacter = seedText[static_cast<std::size_t>(i)];
    const int seedDigit = seedCharacter == '-' ? 0 : seedCharacter - '0';
    number = number * 10 + (idCharacter + seedDigit) % 10;
    position = (position + step) % accountId.size();
  }
  return prizeWheelCheckLowest + number % prizeWheelCheckRange;
}

}  // namespace rules
