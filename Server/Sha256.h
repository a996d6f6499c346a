#pragma once

#include <string>
#include <string_view>

namespace server {

// Lower-case hex SHA-256 of a text. Session tickets are stored only in this form.
std::string sha256Hex(std::string_view text);

}  // namespace server
