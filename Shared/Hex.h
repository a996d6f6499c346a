#pragma once

#include <span>
#include <string>

namespace hex {

enum class Letters { lower, upper };

// Two digits for each byte, the high half first: identifiers, tokens and digests.
std::string encode(std::span<const unsigned char> bytes, Letters letters = Letters::lower);

}  // namespace hex
