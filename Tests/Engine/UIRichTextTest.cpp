/*
 * Follows marked-up text from parsing to the screen: RichText splits it into styled runs, Utf8
 * measures and cuts it, and a Text label lays it out and finds links under a point. The parsing
 * tests need no scene, while the label tests load one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Engine/UI/Utf8.h"
#include "Support/Harness.h"

namespace {

using engine::RichText;
using engine::RichTextRun;
using engine::Utf8;

std::vector<std::string> texts(const std::vector<RichTextRun>& runs) {
  std::vector<std::string> result;
  // Sprite runs are shown by name in brackets, so one list of strings can check the order of text
  // and sprites.
  for (const RichTextRun& run : runs) result.push_back(run.sprite.empty() ? Utf8::encode(run.text) : "[" + run.sprite + "]");
  return result;
}

TEST(UIRichTextTest, ParsesStylesLinksAndInlineSprites) {
  const auto runs = RichText::parse("Shuffle   <sprite name=gem>3 <b>read <link=\"terms\"><color=#FF0000>terms</color></link></b>");
  EXPECT_EQ(texts(runs), (std::vector<std::string>{"Shuffle   ", "[gem]", "3 ", "read ", "terms"}));
  const RichTextRun& link = runs.back();
  EXPECT_TRUE(link.bold);
  EXPECT_EQ(link.link, "terms");
  ASSERT_TRUE(link.color.has_value());
  EXPECT_EQ(*link.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(runs[3].color.has_value()) << "the colour ends with its tag";
  EXPECT_TRUE(runs[3].link.empty());
}

TEST(UIRichTextTest, MalformedMarkupStaysVisible) {
  // A bare "<", a size that is no number, a closing tag without an opening one and an unknown tag
  // are all kept as typed.
  EXPECT_EQ(RichText::plainText("1 < 2 and <size=abc>x</size> </b> <unknown>"), "1 < 2 and <size=abc>x</size> </b> <unknown>");
  // Valid tags vanish, <br> becomes a line break, and a sprite adds no text, which leaves the
  // space before it at the end.
  EXPECT_EQ(RichText::plainText("<size=50>big</size> a<br>b <sprite name=gem>"), "big a\nb ");
}

TEST(UIRichTextTest, Utf16LengthsCountSurrogatePairs) {
  EXPECT_EQ(Utf8::utf16Length("abc"), 3u);
  EXPECT_EQ(Utf8::utf16Length("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(Utf8::utf16Length("\xF0\x9F\x80\x80"), 2u) << "a Mahjong tile lies outside the basic plane";
  // "a" takes one unit and the tile two, three in all. The tile is dropped whole, not split.
  EXPECT_EQ(Utf8::truncateToUtf16("a\xF0\x9F\x80\x80", 2), "a");
  // The last character is two bytes long, and both go.
  EXPECT_EQ(Utf8::dropLast("a\xC3\xA9"), "a");
}

// A left-aligned label on a 1000-unit canvas measured with the fallback metric: 11 units a
// character and 6 a space at size 20.
class UITextLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {1000, 1000});
      // Centred at (200, 50) with a size of 400 x 100, the label starts at the canvas origin, so
      // its local widths can be read as canvas x values.
      label = &engine::ui::createText(canvas.gameObject(), "Policy", "", 20, engine::Anchors::bottomLeft(), {400, 100},
                                      {200, 50});
      label->alignment = engine::TextAlignment::left;
    });
  }

  testing_support::Harness harness;
  engine::Text* label = nullptr;
};

TEST_F(UITextLinkTest, LinkAtFindsTheLinkUnderAPoint) {
  label->text = "Read <link=\"privacy\">policy</link> and <link=terms>terms</link>";
  // "Read " spans 0..50, "policy" 50..116, " and " 116..155, "terms" 155..210.
  const float middle = 50;
  EXPECT_EQ(label->linkAt({80, middle}), "privacy");
  EXPECT_EQ(label->linkAt({180, middle}), "terms");
  EXPECT_EQ(label->linkAt({20, middle}), std::nullopt);
  EXPECT_EQ(label->linkAt({130, middle}), std::nullopt);
  // Height 95 is still inside the label's rectangle, so the line itself must be hit, not just the
  // label.
  EXPECT_EQ(label->linkAt({80, 95}), std::nullopt) << "above the line";
}

TEST_F(UITextLinkTest, WrapsWordsThatDoNotFit) {
  // "alpha beta" takes 55 + 6 + 44 = 105 units and fits in 120; " gamma" would add 61.
  label->gameObject().getComponent<engine::RectTransform>()->sizeDelta = {120, 100};
  label->text = "alpha beta <link=x>gamma</link>";
  const auto& glyphs = label->layout().glyphs();
  // Spaces make no glyphs: 5 + 4 + 5 = 14, so "beta" starts at index 5 and "gamma" at 9.
  ASSERT_EQ(glyphs.size(), 14u);
  EXPECT_EQ(glyphs[0].origin.y, glyphs[4].origin.y);
  EXPECT_EQ(glyphs[5].origin.y, glyphs[8].origin.y) << "beta fits after alpha";
  EXPECT_GT(glyphs[5].origin.y, glyphs[9].origin.y) << "gamma wraps";
  EXPECT_EQ(glyphs[9].origin.x, glyphs[0].origin.x);
  // Glyph boxes are in the label's local frame, while linkAt takes canvas points, so the centre is
  // converted first.
  EXPECT_EQ(label->linkAt(label->gameObject().getComponent<engine::RectTransform>()->localToCanvasPoint(
                glyphs[10].box.center())),
            "x");
}

}  // namespace
