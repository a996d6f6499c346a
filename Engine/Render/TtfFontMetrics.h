/*
 * Answers layout questions for any font size by asking its own FontSet for a measure at the
 * reference size and multiplying by fontSize / referenceSize.
 */
#pragma once

#include <memory>

#include "Engine/Render/FontSet.h"
#include "Engine/UI/FontMetrics.h"

namespace engine {

// Layout metrics from the renderer's fonts, scaled linearly from their reference size.
class TtfFontMetrics final : public FontMetrics {
 public:
  // Takes sole ownership; the pointer must not be null, since each method dereferences it
  // unchecked.
  explicit TtfFontMetrics(std::unique_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

  float advance(char32_t codePoint, float fontSize, bool bold) const override {
    // At the reference size the factor is 1; at twice that size the advance doubles exactly, with
    // no rounding to whole pixels.
    return fonts_->advance(codePoint, bold) * fontSize / FontSet::referenceSize;
  }
  float ascent(float fontSize) const override { return fonts_->ascent() * fontSize / FontSet::referenceSize; }
  float descent(float fontSize) const override { return fonts_->descent() * fontSize / FontSet::referenceSize; }
  float lineHeight(float fontSize) const override { return fonts_->lineHeight() * fontSize / FontSet::referenceSize; }

 private:
  std::unique_ptr<FontSet> fonts_;
};

}  // namespace engine
