#pragma once

namespace engine {

// Measures glyphs for text layout, in canvas units at a font size in canvas units. The renderer
// provides one over its real fonts; FallbackFontMetrics serves where none is provided.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;

  virtual float advance(char32_t codePoint, float fontSize, bool bold) const = 0;
  // Height above the baseline, depth below it (positive) and distance between baselines.
  virtual float ascent(float fontSize) const = 0;
  virtual float descent(float fontSize) const = 0;
  virtual float lineHeight(float fontSize) const = 0;
};

}  // namespace engine
