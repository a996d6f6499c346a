#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/UI/Color.h"
#include "Engine/UI/FontMetrics.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/TextAlignment.h"

namespace engine {

// Rich text placed in a rectangle: glyphs and inline sprites with their boxes in the label's
// local frame (the rectangle's own coordinates, y up). Spaces inside links are kept as glyphs
// so that the whole link answers clicks; they draw nothing.
class TextLayout {
 public:
  struct Style {
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::center;
    bool wordWrap = true;
  };
  struct Glyph {
    char32_t codePoint = 0;
    // Pen position on the baseline.
    Vector2 origin;
    float fontSize = 0;
    bool bold = false;
    // The markup's colour; none draws in the label's own colour.
    std::optional<Color> color;
    // The box from the line's top to its bottom over the advance, for hit tests.
    Rect box;
    int link = -1;
  };
  struct InlineSprite {
    std::string name;
    Rect box;
    int link = -1;
  };

  static TextLayout build(const std::vector<RichTextRun>& runs, const Style& style, const Rect& area,
                          const FontMetrics& metrics);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<InlineSprite>& sprites() const { return sprites_; }
  const std::vector<std::string>& links() const { return links_; }
  // The id of the link whose glyph or sprite box holds the local point; empty for none.
  std::string linkAt(Vector2 localPoint) const;

 private:
  std::vector<Glyph> glyphs_;
  std::vector<InlineSprite> sprites_;
  std::vector<std::string> links_;
};

}  // namespace engine
