/*
 * Reads a gamertag one code point at a time and returns the first fault as a text to show, a bad
 * character before a bad length.
 */
#include "Server/GamerTag.h"

#include <cstddef>

#include "Shared/GamerTagCharacters.h"

namespace server {
namespace {

constexpr std::size_t shortest = 3;
constexpr std::size_t longest = 30;

}  // namespace

std::optional<std::string> gamerTagFault(std::string_view gamerTag) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < gamerTag.size();) {
    const auto point = rules::nextCodePoint(gamerTag, at);
    if (!point || !rules::mayAppearInGamerTag(*point)) return "A VELKORO gamertag has no spaces or control characters.";
    // Code points above 0xFFFF take two UTF-16 units, so two of them count as 4 and pass the
    // minimum of 3.
    units += *point > 0xFFFF ? 2 : 1;
  }
  if (units == 0) return "Please enter your VELKORO gamertag\n(from your VELKORO wallet)";
  if (units < shortest) return "The VELKORO gamertag you entered is too short!";
  if (units > longest) return "The VELKORO gamertag you entered is too long!";
  return std::nullopt;
}

}  // namespace server
