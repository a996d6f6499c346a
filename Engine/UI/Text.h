#pragma once

#include <optional>
#include <string>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextAlignment.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/Vector2.h"

namespace engine {

// A rich-text label laid out in its object's rectangle; see RichText for the markup.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::center;
  bool richText = true;
  bool wordWrap = true;
  // Shrinks the font below fontSize until the text fits its rectangle, as a caption on a button
  // that may get a longer text than it was drawn for.
  bool bestFit = false;

  // The layout for the current text and rectangle, measured with the running engine's
  // FontMetrics (or the fallback); cached until an input changes.
  const TextLayout& layout() const;
  // The id of the link under a canvas point; none when the point hits no link.
  std::optional<std::string> linkAt(Vector2 canvasPoint) const;
  std::size_t utf16Length() const;

 private:
  struct LayoutKey {
    std::string text;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::center;
    bool richText = true;
    bool wordWrap = true;
    bool bestFit = false;
    Rect area;
    const FontMetrics* metrics = nullptr;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
  };
  LayoutKey currentKey() const;

  mutable std::optional<LayoutKey> cachedKey_;
  mutable TextLayout cachedLayout_;
};

}  // namespace engine
