#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/Color.h"

namespace engine {

// One stretch of rich text in one style: either characters or an inline sprite.
struct RichTextRun {
  std::u32string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  // Font size in canvas units; none keeps the label's own size.
  std::optional<float> size;
  // The id of the <link> this run lies in, empty outside links.
  std::string link;
  // Name of an inline <sprite name=...>; such a run has no text.
  std::string sprite;

  friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// Parses the markup of labels: <b>, <i>, <color=#RRGGBB[AA]>, <size=N>, <link="id">...</link>
// and <sprite name=NAME> (quotes optional). Closing tags pop their own kind; an unknown or
// malformed tag is kept as literal text, as a player would want to see it.
class RichText {
 public:
  static std::vector<RichTextRun> parse(std::string_view markup);
  // The text with every tag removed, inline sprites dropped.
  static std::string plainText(std::string_view markup);
};

}  // namespace engine
