// The characters a payout gamertag may hold, shared by the backend's check and the game's
// clean-up.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "Shared/GamerTagCharacters.h"

namespace {

struct CodePoint {
  char32_t point;
  bool allowed;
};

// Builds the test name of a case, since googletest takes only letters, digits and underscores
// there. At least four hex digits are written, so 0x7F gives U007F and 0x1F600 gives U1F600. Even
// a full 32-bit value needs nine characters and the terminator, which fits the 16 bytes.
std::string nameOf(char32_t point) {
  char name[16];
  std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(point));
  return name;
}

class GamerTagCodePointTest : public ::testing::TestWithParam<CodePoint> {};

TEST_P(GamerTagCodePointTest, IsAllowedOrRefused) {
  EXPECT_EQ(rules::mayAppearInGamerTag(GetParam().point), GetParam().allowed);
}

// Each code point may stand in the list once only: its name comes from its value, and googletest
// refuses two cases of the same name. The last value, 0x110000, is one past the end of Unicode, so
// the check must also cope with numbers that are no code point.
INSTANTIATE_TEST_SUITE_P(
    GamerTag, GamerTagCodePointTest,
    ::testing::Values(
        // Letters, digits and signs of several scripts, and an emoji.
        CodePoint{U'a', true}, CodePoint{U'7', true}, CodePoint{U'_', true}, CodePoint{U'.', true},
        CodePoint{0x00E9, true}, CodePoint{0x00DF, true}, CodePoint{0x0434, true}, CodePoint{0x05D0, true},
        CodePoint{0x0628, true}, CodePoint{0x4E2D, true}, CodePoint{0x1F600, true}, CodePoint{0x20000, true},
        // Controls and format characters: direction changes, joiners, invisible ones, tags.
        CodePoint{0x0000, false}, CodePoint{0x0009, false}, CodePoint{0x007F, false}, CodePoint{0x0085, false},
        CodePoint{0x00AD, false}, CodePoint{0x061C, false}, CodePoint{0x200B, false}, CodePoint{0x200D, false},
        CodePoint{0x200E, false}, CodePoint{0x202E, false}, CodePoint{0x2060, false}, CodePoint{0x2066, false},
        CodePoint{0xFEFF, false}, CodePoint{0xFFF9, false}, CodePoint{0xE0041, false},
        // Spaces of every kind, the ASCII one too.
        CodePoint{0x0020, false}, CodePoint{0x00A0, false}, CodePoint{0x1680, false}, CodePoint{0x2003, false},
        CodePoint{0x2028, false}, CodePoint{0x2029, false}, CodePoint{0x202F, false}, CodePoint{0x3000, false},
        // Combining marks, enclosing ones and variation selectors.
        CodePoint{0x0301, false}, CodePoint{0x0488, false}, CodePoint{0x05B4, false}, CodePoint{0x064E, false},
        CodePoint{0x1DC0, false}, CodePoint{0x20DD, false}, CodePoint{0xFE0F, false}, CodePoint{0xFE20, false},
        // Private use, noncharacters and unassigned planes.
        CodePoint{0xE000, false}, CodePoint{0xF8FF, false}, CodePoint{0xF0000, false}, CodePoint{0x10FFFD, false},
        CodePoint{0xFDD0, false}, CodePoint{0xFFFE, false}, CodePoint{0xFFFF, false}, CodePoint{0x1FFFF, false},
        CodePoint{0x2FFFE, false}, CodePoint{0xFFF0, false}, CodePoint{0x50000, false}, CodePoint{0x110000, false}),
    [](const ::testing::TestParamInfo<CodePoint>& info) { return nameOf(info.param.point); });

TEST(GamerTagCharactersTest, ReadsUtf8AndRefusesWhatIsNotACodePoint) {
  // Gives the code point only when it took up the whole text. A reader that stopped early, leaving
  // `at` before the end, counts as having read nothing.
  const auto read = [](std::string_view text) {
    std::size_t at = 0;
    const std::optional<char32_t> point = rules::nextCodePoint(text, at);
    return at == text.size() ? point : std::nullopt;
  };
  EXPECT_EQ(read("a"), U'a');
  EXPECT_EQ(read("\xC3\xA9"), 0x00E9u);
  // The three bytes carry 2, 0 and 0x2E, which join to 0x202E. Reading succeeds although the table
  // above refuses this character: decoding and permission are separate steps.
  EXPECT_EQ(read("\xE2\x80\xAE"), 0x202Eu);
  EXPECT_EQ(read("\xF0\x9F\x98\x80"), 0x1F600u);
  // In order: a cut-off sequence, '/' written in two and in three bytes, the surrogate 0xD800,
  // 0x110000, a five-byte form, a continuation byte alone, and a lead byte followed by '('.
  for (const std::string_view malformed : {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                           "\xF8\x88\x80\x80\x80", "\x80", "\xE2\x28\xA1"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(malformed)));
    EXPECT_FALSE(read(malformed).has_value());
  }
}

TEST(GamerTagCharactersTest, TrimsEveryWhiteSpaceAtBothEndsAndNothingInside) {
  // A no-break space is two bytes in UTF-8, so trimming has to go by code points, at the end of
  // the text as well as at the start.
  EXPECT_EQ(rules::trimWhiteSpace("\xC2\xA0satoshi\xC2\xA0"), "satoshi");
  EXPECT_EQ(rules::trimWhiteSpace("\t\xE3\x80\x80 sat oshi\xE2\x80\xA8\r\n"), "sat oshi");
  // A zero-width space is not white space and stays, so the character check still gets to see and
  // refuse it.
  EXPECT_EQ(rules::trimWhiteSpace("\xE2\x80\x8Bsatoshi"), "\xE2\x80\x8Bsatoshi");
  EXPECT_EQ(rules::trimWhiteSpace(" \xC2\xA0 "), "");
  EXPECT_EQ(rules::trimWhiteSpace(""), "");
}

}  // namespace
