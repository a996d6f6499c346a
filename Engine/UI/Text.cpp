/*
 * Lays out a label's text and finds the link under a canvas point. Each layout request gathers its
 * inputs into a key and reuses the cached layout while the key is equal; otherwise it builds anew,
 * shrinking the font for best fit. Link lookup goes through the same cache, which const methods
 * rewrite, so a returned layout reference shows new content after a rebuild.
 */
#include "Engine/UI/Text.h"

#include <algorithm>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/FallbackFontMetrics.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Utf8.h"

namespace engine {
namespace {

const FontMetrics& runningMetrics() {
  if (const auto* metrics = findPlatform<FontMetrics>()) return *metrics;
  return FallbackFontMetrics::shared();
}

// Enough for wrapped text, whose lines change as it shrinks; one line fits after the first.
constexpr int fitAttempts = 4;

// The factor by which the laid-out text must shrink to fit the area; 1 when it fits.
float shrinkToFit(const TextLayout& layout, const Rect& area) {
  if (layout.glyphs().empty() && layout.sprites().empty()) return 1;
  // Bounds start at the area's own edges, so neither ratio can exceed 1. Boxes reaching 50 past
  // the right of a 200-wide area give 200 / 250 = 0.8.
  float left = area.x;
  float right = area.max().x;
  float bottom = area.y;
  float top = area.max().y;
  const auto include = [&](const Rect& box) {
    left = std::min(left, box.x);
    right = std::max(right, box.max().x);
    bottom = std::min(bottom, box.y);
    top = std::max(top, box.max().y);
  };
  for (const TextLayout::Glyph& glyph : layout.glyphs()) include(glyph.box);
  for (const TextLayout::InlineSprite& sprite : layout.sprites()) include(sprite.box);
  // An axis without extent sets no limit, which also avoids dividing by zero.
  const float widthScale = area.width > 0 ? area.width / (right - left) : 1;
  const float heightScale = area.height > 0 ? area.height / (top - bottom) : 1;
  return std::min({widthScale, heightScale, 1.0f});
}

}  // namespace

Text::LayoutKey Text::currentKey() const {
  const RectTransform* rectTransform = RectTransform::of(gameObject());
  // Metrics compare by address, so switching to another object forces a rebuild.
  return {text,     fontSize, alignment, richText, wordWrap, bestFit, rectTransform ? rectTransform->rect() : Rect{},
          &runningMetrics()};
}

const TextLayout& Text::layout() const {
  LayoutKey key = currentKey();
  if (cachedKey_ && *cachedKey_ == key) return cachedLayout_;
  std::vector<RichTextRun> runs;
  if (richText) {
    runs = RichText::parse(text);
  } else {
    RichTextRun plain;
    plain.text = Utf8::decode(text);
    runs.push_back(std::move(plain));
  }
  float size = fontSize;
  cachedLayout_ = TextLayout::build(runs, {size, alignment, wordWrap}, key.area, *key.metrics);
  // Each pass measures the latest layout, so factors accumulate in size: 36 at scale 0.8 becomes
  // 36 * 0.8 * 0.99 = 28.5.
  for (int attempt = 0; bestFit && attempt < fitAttempts; ++attempt) {
    const float scale = shrinkToFit(cachedLayout_, key.area);
    if (scale >= 1) break;
    // A hair below the exact fit, so that rounding cannot leave the last glyph outside.
    size *= scale * 0.99f;
    cachedLayout_ = TextLayout::build(runs, {size, alignment, wordWrap}, key.area, *key.metrics);
  }
  cachedKey_ = std::move(key);
  return cachedLayout_;
}

std::optional<std::string> Text::linkAt(Vector2 canvasPoint) const {
  const RectTransform* rectTransform = RectTransform::of(gameObject());
  if (!rectTransform) return std::nullopt;
  std::string link = layout().linkAt(rectTransform->canvasToLocalPoint(canvasPoint));
  // A link whose id is empty counts as no link.
  if (link.empty()) return std::nullopt;
  return link;
}

// Counts the raw text, markup tags included.
std::size_t Text::utf16Length() const { return Utf8::utf16Length(text); }

}  // namespace engine
