/*
 * Splits label markup into styled runs in one pass. Text gathers in pending_ while open tags are
 * kept as depths or stacks, and a tag that changes the style first calls flush, which closes the
 * gathered text in the style that held until then. A tag that applyTag refuses joins the text as
 * written. Each closing tag looks only at its own kind, so different kinds may overlap, and a tag
 * left open lasts to the end.
 */
#include "Engine/UI/RichText.h"

#include <charconv>
#include <utility>

#include "Engine/UI/Utf8.h"

namespace engine {
namespace {

std::string_view unquoted(std::string_view value) {
  // A lone quote is both front and back, so the length test keeps it from being stripped and the
  // size from wrapping below zero.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<Color> namedOrHexColor(std::string_view value) {
  static const std::pair<std::string_view, Color> names[] = {
      {"white", Color::white()},      {"black", Color::black()},       {"red", {1, 0, 0}},
      {"green", {0, 1, 0}},           {"blue", {0, 0, 1}},             {"yellow", {1, 0.92f, 0.016f}},
      {"orange", {1, 0.5f, 0}},       {"grey", {0.5f, 0.5f, 0.5f}},
  };
  for (const auto& [name, color] : names) {
    if (value == name) return color;
  }
  // Names match exactly, case included; anything else is tried as hex.
  return Color::fromHex(value);
}

std::optional<float> positiveNumber(std::string_view value) {
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be a number, so 12px fails. Writing the test as !(number > 0) turns away
  // NaN along with zero and negatives.
  if (error != std::errc() || end != value.data() + value.size() || !(number > 0)) return std::nullopt;
  return number;
}

// Applies the markup tag by tag, collecting runs of text in one style.
class Parser {
 public:
  std::vector<RichTextRun> parse(std::string_view markup) {
    std::size_t position = 0;
    while (position < markup.size()) {
      const std::size_t open = markup.find('<', position);
      if (open == std::string_view::npos) {
        pending_ += markup.substr(position);
        break;
      }
      pending_ += markup.substr(position, open - position);
      const std::size_t close = markup.find('>', open + 1);
      // No bracket closes this one, so the rest of the markup is plain text.
      if (close == std::string_view::npos) {
        pending_ += markup.substr(open);
        break;
      }
      const std::string_view tag = markup.substr(open + 1, close - open - 1);
      if (!applyTag(tag)) pending_ += markup.substr(open, close - open + 1);
      position = close + 1;
    }
    flush();
    return std::move(runs_);
  }

 private:
  bool applyTag(std::string_view tag) {
    if (tag == "b" || tag == "i") {
      // Bold and italic count their depth, so two nested bold tags need two closing ones.
      flush();
      (tag == "b" ? bold_ : italic_) += 1;
      return true;
    }
    if (tag == "/b" || tag == "/i") {
      int& depth = tag == "/b" ? bold_ : italic_;
      // Refused before any flush, so a stray closing tag stays in the same run as the text around
      // it.
      if (depth == 0) return false;
      flush();
      depth -= 1;
      return true;
    }
    if (tag == "br") {
      // The style does not change, so the line break joins the current run.
      pending_ += '\n';
      return true;
    }
    if (tag == "/color") return pop(colors_);
    if (tag == "/size") return pop(sizes_);
    if (tag == "/link") return pop(links_);
    if (tag.starts_with("color=")) {
      const auto color = namedOrHexColor(unquoted(tag.substr(6)));
      // A bad value pushes nothing, so its closing tag will end an enclosing colour, or stay as
      // text if there is none.
      return color && push(colors_, *color);
    }
    if (tag.starts_with("size=")) {
      const auto size = positiveNumber(unquoted(tag.substr(5)));
      return size && push(sizes_, *size);
    }
    if (tag.starts_with("link=")) return push(links_, std::string(unquoted(tag.substr(5))));
    if (tag.starts_with("sprite name=")) {
      const std::string_view name = unquoted(tag.substr(12));
      if (name.empty()) return false;
      // The text before the sprite must become a run first, or it would end up after it.
      flush();
      RichTextRun run = styledRun();
      run.sprite = std::string(name);
      runs_.push_back(std::move(run));
      return true;
    }
    return false;
  }

  template <class T>
  bool push(std::vector<T>& stack, T value) {
    flush();
    stack.push_back(std::move(value));
    return true;
  }
  template <class T>
  bool pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    flush();
    stack.pop_back();
    return true;
  }

  RichTextRun styledRun() const {
    RichTextRun run;
    run.bold = bold_ > 0;
    run.italic = italic_ > 0;
    if (!colors_.empty()) run.color = colors_.back();
    if (!sizes_.empty()) run.size = sizes_.back();
    if (!links_.empty()) run.link = links_.back();
    return run;
  }

  void flush() {
    // Tags with no text between them leave no empty run.
    if (pending_.empty()) return;
    RichTextRun run = styledRun();
    run.text = Utf8::decode(pending_);
    pending_.clear();
    runs_.push_back(std::move(run));
  }

  std::vector<RichTextRun> runs_;
  std::string pending_;
  int bold_ = 0;
  int italic_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<std::string> links_;
};

}  // namespace

// Each call takes a fresh parser, since parse gives its runs away and may leave tags open.
std::vector<RichTextRun> RichText::parse(std::string_view markup) { return Parser().parse(markup); }

std::string RichText::plainText(std::string_view markup) {
  std::string plain;
  // Sprite runs have empty text and add nothing; refused tags are text by now and stay in.
  for (const RichTextRun& run : parse(markup)) plain += Utf8::encode(run.text);
  return plain;
}

}  // namespace engine
