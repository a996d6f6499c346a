/*
 * Blends colours and parses hex notation; lerp does not clamp t, so values outside 0..1
 * extrapolate.
 */
#include "Engine/UI/Color.h"

#include <charconv>

namespace engine {

Color Color::lerp(Color from, Color to, float t) { return from + (to - from) * t; }

std::optional<Color> Color::fromHex(std::string_view hex) {
  if (hex.empty() || hex.front() != '#') return std::nullopt;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits follow: "#FF8000" gives 1, 0.502, 0, 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned value = 0;
    const char* first = hex.data() + 2 * i;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "1g" would pass as
    // 1 without the check on end.
    if (error != std::errc() || end != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
