#pragma once

#include "Engine/UI/FontMetrics.h"

namespace engine {

// A crude fixed-width metric, so that layout and link hits work without fonts.
class FallbackFontMetrics final : public FontMetrics {
 public:
  static const FallbackFontMetrics& shared();

  float advance(char32_t codePoint, float fontSize, bool bold) const override;
  float ascent(float fontSize) const override { return fontSize * 0.8f; }
  float descent(float fontSize) const override { return fontSize * 0.2f; }
  float lineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

}  // namespace engine
