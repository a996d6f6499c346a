#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// What is wrong with a payout gamertag as the player sent it, as the text to show; nothing when
// it is a text of 3 to 30 UTF-16 units whose every character rules::mayAppearInGamerTag.
std::optional<std::string> gamerTagFault(std::string_view gamerTag);

}  // namespace server
