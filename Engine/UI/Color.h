#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A colour of four floats 0..1 (straight alpha).
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color lerp(Color from, Color to, float t);
  // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
  static std::optional<Color> fromHex(std::string_view hex);

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Component-wise product, as a tint applies to a colour.
  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
  constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
