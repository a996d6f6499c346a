/*
 * Turns rich-text runs into placed glyphs and sprites in three steps: itemsOf flattens the runs
 * into measured items, wrap splits these into lines, and build sizes the lines, aligns the block
 * and moves a pen along each line. Items point at sprite names inside the runs, so the runs must
 * stay alive during the build. Links travel as indices into one list, with -1 for none.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// One character or inline sprite with everything layout needs of it.
struct Item {
  char32_t codePoint = 0;
  // Set for inline sprites only; null marks a character.
  const std::string* sprite = nullptr;
  float size = 0;
  bool bold = false;
  std::optional<Color> color;
  int link = -1;
  float advance = 0;

  bool isSpace() const { return !sprite && codePoint == U' '; }
  bool isBreak() const { return !sprite && codePoint == U'\n'; }
};

struct Line {
  std::vector<Item> items;
  // Sum of all advances, trailing spaces included.
  float width = 0;
  // True when the line began by wrapping and not at a line break; place drops leading spaces only
  // then.
  bool wrapped = false;
};

// Spaces add to a tail that any other item resets, so only those at the end are taken off:
// advances 10, space 5, 10, space 5 give 30 - 5 = 25.
float lineWidthWithoutTrailingSpaces(const std::vector<Item>& items) {
  float width = 0;
  float trailing = 0;
  for (const Item& item : items) {
    width += item.advance;
    trailing = item.isSpace() ? trailing + item.advance : 0;
  }
  return width - trailing;
}

std::vector<Item> itemsOf(const std::vector<RichTextRun>& runs, const TextLayout::Style& style,
                          const FontMetrics& metrics, std::vector<std::string>& links) {
  std::vector<Item> items;
  for (const RichTextRun& run : runs) {
    int link = -1;
    if (!run.link.empty()) {
      const auto known = std::find(links.begin(), links.end(), run.link);
      // For a new id this is the list's size, which is the index that push_back is about to fill;
      // runs with the same id share one entry.
      link = static_cast<int>(known - links.begin());
      if (known == links.end()) links.push_back(run.link);
    }
    Item base;
    base.size = run.size.value_or(style.fontSize);
    base.bold = run.bold;
    base.color = run.color;
    base.link = link;
    if (!run.sprite.empty()) {
      Item sprite = base;
      sprite.sprite = &run.sprite;
      // An inline sprite takes a square as wide as its font size.
      sprite.advance = base.size;
      items.push_back(sprite);
      continue;
    }
    for (const char32_t codePoint : run.text) {
      // Dropped so that a "\r\n" pair makes one line break.
      if (codePoint == U'\r') continue;
      Item glyph = base;
      glyph.codePoint = codePoint == U'\t' ? U' ' : codePoint;
      glyph.advance = glyph.isBreak() ? 0 : metrics.advance(glyph.codePoint, glyph.size, glyph.bold);
      items.push_back(glyph);
    }
  }
  return items;
}

// Greedy word wrap: a word moves to the next line when it does not fit; a word longer than a
// whole line is broken between characters. Spaces may hang past the edge.
std::vector<Line> wrap(const std::vector<Item>& items, float maxWidth, bool wordWrap) {
  // Starts with one line, so even empty text yields a line with a height.
  std::vector<Line> lines(1);
  const auto startLine = [&lines](bool wrapped) {
    lines.emplace_back();
    lines.back().wrapped = wrapped;
  };
  const auto fits = [&](float width) {
    const Line& line = lines.back();
    // A line without visible width accepts anything; otherwise a word wider than the area would
    // leave an empty line above it. The small slack keeps a word whose summed advances pass the
    // edge by rounding alone.
    return !wordWrap || line.width + width <= maxWidth + 0.01f || lineWidthWithoutTrailingSpaces(line.items) <= 0;
  };
  const auto place = [&lines](const Item& item) {
    Line& line = lines.back();
    // Spaces at a wrap point vanish, while those after a line break stay as an indent.
    if (item.isSpace() && line.wrapped && line.items.empty()) return;
    line.items.push_back(item);
    line.width += item.advance;
  };
  std::size_t index = 0;
  while (index < items.size()) {
    const Item& item = items[index];
    if (item.isBreak() || item.isSpace()) {
      if (item.isBreak()) {
        startLine(false);
      } else {
        place(item);
      }
      ++index;
      continue;
    }
    std::size_t end = index + 1;
    while (end < items.size() && !items[end].isSpace() && !items[end].isBreak()) ++end;
    float wordWidth = 0;
    for (std::size_t i = index; i < end; ++i) wordWidth += items[i].advance;
    // The word is tried whole first, then character by character. With a width of 50, a word of
    // twelve characters of 10 each on an empty line passes this test and is then broken into 5, 5
    // and 2.
    if (!fits(wordWidth)) startLine(true);
    for (; index < end; ++index) {
      if (!fits(items[index].advance)) startLine(true);
      place(items[index]);
    }
  }
  return lines;
}

float horizontalStart(TextAlignment alignment, const Rect& area, float width) {
  switch (alignment) {
    case TextAlignment::topLeft:
    case TextAlignment::left:
    case TextAlignment::bottomLeft:
      return area.x;
    case TextAlignment::topRight:
    case TextAlignment::right:
    case TextAlignment::bottomRight:
      return area.x + area.width - width;
    default:
      return area.x + (area.width - width) / 2;
  }
}

// Gives the y of the block's top edge, as lines are laid downwards from there. With y up, a block
// 40 high in an area of 100 at y 0 has its top at 100, 40 or 70 for top, bottom and middle.
float verticalTop(TextAlignment alignment, const Rect& area, float height) {
  switch (alignment) {
    case TextAlignment::topLeft:
    case TextAlignment::top:
    case TextAlignment::topRight:
      return area.y + area.height;
    case TextAlignment::bottomLeft:
    case TextAlignment::bottom:
    case TextAlignment::bottomRight:
      return area.y + height;
    default:
      return area.y + (area.height + height) / 2;
  }
}

}  // namespace

TextLayout TextLayout::build(const std::vector<RichTextRun>& runs, const Style& style, const Rect& area,
                             const FontMetrics& metrics) {
  TextLayout layout;
  const std::vector<Item> items = itemsOf(runs, style, metrics, layout.links_);
  const std::vector<Line> lines = wrap(items, area.width, style.wordWrap);

  struct LineBox {
    float ascent;
    float height;
  };
  std::vector<LineBox> boxes;
  float totalHeight = 0;
  for (const Line& line : lines) {
    // Starting from the label's size gives empty lines a height and keeps small markup from making
    // a line lower than normal.
    float largest = style.fontSize;
    for (const Item& item : line.items) largest = std::max(largest, item.size);
    boxes.push_back({metrics.ascent(largest), metrics.lineHeight(largest)});
    totalHeight += boxes.back().height;
  }

  float lineTop = verticalTop(style.alignment, area, totalHeight);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Every item on the line shares this baseline, taken from the largest size, so mixed sizes
    // line up.
    const float baseline = lineTop - boxes[l].ascent;
    const float lineBottom = lineTop - boxes[l].height;
    float pen = horizontalStart(style.alignment, area, lineWidthWithoutTrailingSpaces(lines[l].items));
    for (const Item& item : lines[l].items) {
      // Spans the full line height whatever the item's size, so a small linked glyph is as easy to
      // hit as a large one.
      const Rect box{pen, lineBottom, item.advance, boxes[l].height};
      if (item.sprite) {
        const float descent = metrics.descent(item.size);
        layout.sprites_.push_back({*item.sprite, {pen, baseline - descent, item.size, item.size}, item.link});
      } else if (!item.isSpace()) {
        layout.glyphs_.push_back({item.codePoint, {pen, baseline}, item.size, item.bold, item.color, box, item.link});
      } else if (item.link >= 0) {
        layout.glyphs_.push_back({U' ', {pen, baseline}, item.size, item.bold, item.color, box, item.link});
      }
      pen += item.advance;
    }
    lineTop -= boxes[l].height;
  }
  return layout;
}

std::string TextLayout::linkAt(Vector2 localPoint) const {
  for (const Glyph& glyph : glyphs_) {
    if (glyph.link >= 0 && glyph.box.contains(localPoint)) return links_[glyph.link];
  }
  for (const InlineSprite& sprite : sprites_) {
    if (sprite.link >= 0 && sprite.box.contains(localPoint)) return links_[sprite.link];
  }
  return {};
}

}  // namespace engine
