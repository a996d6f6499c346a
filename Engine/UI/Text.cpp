/*
 * Lays out a label on demand: currentKey gathers what the layout depends on, and layout rebuilds
 * only when that key differs from the last one. Link hit tests go through the same cache, so they
 * use the same boxes as other callers of layout.
 */
#include "Engine/UI/Text.h"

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

}  // namespace

Text::LayoutKey Text::currentKey() const {
  const RectTransform* rectTransform = RectTransform::of(gameObject());
  // Metrics enter the key by address, so a switch from the fallback to the platform's metrics
  // rebuilds the layout.
  return {text, fontSize, alignment, richText, wordWrap, rectTransform ? rectTransform->rect() : Rect{}, &runningMetrics()};
}

const TextLayout& Text::layout() const {
  LayoutKey key = currentKey();
  if (cachedKey_ && *cachedKey_ == key) return cachedLayout_;
  std::vector<RichTextRun> runs;
  if (richText) {
    runs = RichText::parse(text);
  } else {
    // With markup off, the whole text is one run and tags show as typed.
    RichTextRun plain;
    plain.text = Utf8::decode(text);
    runs.push_back(std::move(plain));
  }
  cachedLayout_ = TextLayout::build(runs, {fontSize, alignment, wordWrap}, key.area, *key.metrics);
  cachedKey_ = std::move(key);
  return cachedLayout_;
}

std::optional<std::string> Text::linkAt(Vector2 canvasPoint) const {
  const RectTransform* rectTransform = RectTransform::of(gameObject());
  if (!rectTransform) return std::nullopt;
  std::string link = layout().linkAt(rectTransform->canvasToLocalPoint(canvasPoint));
  // An empty id can stand for no link because the layout never records an empty one.
  if (link.empty()) return std::nullopt;
  return link;
}

std::size_t Text::utf16Length() const { return Utf8::utf16Length(text); }

}  // namespace engine
