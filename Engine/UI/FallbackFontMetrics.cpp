/*
 * Estimates glyph widths from the font size alone, through one shared stateless instance; a bold
 * letter at size 20 advances 12.1 units.
 */
#include "Engine/UI/FallbackFontMetrics.h"

namespace engine {

const FallbackFontMetrics& FallbackFontMetrics::shared() {
  static const FallbackFontMetrics metrics;
  return metrics;
}

float FallbackFontMetrics::advance(char32_t codePoint, float fontSize, bool bold) const {
  const float width = codePoint == U' ' ? 0.3f : 0.55f;
  return fontSize * (bold ? width * 1.1f : width);
}

}  // namespace engine
