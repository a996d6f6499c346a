// The cash-out screen's gamertag clean-up and the rules checked when the player presses the
// cash-out button.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Source/UI/UIWithdrawScreen.h"

namespace {

// One clean-up case. The name ends up in the test's name, so it must be unique here and hold just
// letters, digits and underscores.
struct CleanUp {
  const char* name;
  std::string typed;
  std::string stored;
};

class GamerTagCleanUpTest : public ::testing::TestWithParam<CleanUp> {};

TEST_P(GamerTagCleanUpTest, LeavesTheTag) {
  EXPECT_EQ(UIWithdrawScreen::cleanGamerTag(GetParam().typed, "vel.ko"), GetParam().stored);
}

// The rows pin the order of removal as well as the patterns. In EveryPatternOnce the link prefix
// goes first, then "@vel.ko", which leaves "alicehttpsvelkovelko"; dropping "httpsvelko" and one
// "velko" gives "alice". Were the bare "velko" dropped ahead of "httpsvelko",
// LinkWithoutTheSlashes would end as "httpssatoshi". The literals of InnerBlankKept are split
// before "fan" because a hex escape runs on through every hex digit, and "f" and "a" are such
// digits.
INSTANTIATE_TEST_SUITE_P(
    CashOut, GamerTagCleanUpTest,
    ::testing::Values(CleanUp{"OnlyTheDomainBetweenBlanks", "  @VEL.ko  ", ""},
                      CleanUp{"NameAtTheDomain", "Satoshi_Fan@vel.ko", "satoshi_fan"},
                      CleanUp{"BareDomainTwiceLosesTheFirst", "velkosatvelko", "satvelko"},
                      CleanUp{"LinkKeepsWhatFollows", "https://velko.me/satoshi", "me/satoshi"},
                      CleanUp{"LinkWithoutTheSlashes", "httpsvelkosatoshi", "satoshi"},
                      CleanUp{"EveryPatternOnce", "https://velko.alice@vel.kohttpsvelkovelko", "alice"},
                      CleanUp{"PlainTagUnchanged", "satoshi_fan", "satoshi_fan"},
                      CleanUp{"PastedNoBreakSpaces", "\xC2\xA0satoshi_fan\xC2\xA0", "satoshi_fan"},
                      CleanUp{"UnicodeBlanksAtBothEnds", "\xE3\x80\x80\xE2\x80\xAF\tsatoshi_fan\xE2\x80\x83\n", "satoshi_fan"},
                      CleanUp{"InnerBlankKept", "\xC2\xA0satoshi\xC2\xA0" "fan", "satoshi\xC2\xA0" "fan"}),
    [](const ::testing::TestParamInfo<CleanUp>& info) { return std::string(info.param.name); });

// One press of the cash-out button: the tag, the balance and the expected message, where an empty
// message means the cash-out may go ahead.
struct Rule {
  const char* name;
  std::string gamerTag;
  std::uint64_t satoshis;
  std::string message;
};

class CashOutRuleTest : public ::testing::TestWithParam<Rule> {};

TEST_P(CashOutRuleTest, ChoosesTheMessage) {
  EXPECT_EQ(UIWithdrawScreen::withdrawError(GetParam().gamerTag, GetParam().satoshis), GetParam().message);
}

// Compared as whole strings, line break included, so a change of wording on the screen has to be
// made here too.
const std::string askForTag = "Please enter your VELKORO gamertag\n(from your VELKORO wallet)";
const std::string tooShort = "The VELKORO gamertag you entered is too short!";
const std::string tooLong = "The VELKORO gamertag you entered is too long!";
const std::string noBitcoin = "You have no bitcoin to redeem!";

// Lengths 3 and 30 are the accepted ends of the range, with 2 and 31 just outside. A balance of 0
// wins over each fault of the tag, so an empty or overlong tag then gets the bitcoin message.
INSTANTIATE_TEST_SUITE_P(
    CashOut, CashOutRuleTest,
    ::testing::Values(Rule{"Length0", "", 10, askForTag}, Rule{"Length2", "ab", 10, tooShort},
                      Rule{"Length3", "abc", 10, ""}, Rule{"Length30", std::string(30, 'a'), 10, ""},
                      Rule{"Length31", std::string(31, 'a'), 10, tooLong},
                      // Outside the basic plane a character counts two units.
                      Rule{"TwoUnitsOfOneCharacter", "\xF0\x9F\x98\x80", 10, tooShort},
                      Rule{"NoSatoshisWithAnEmptyTag", "", 0, noBitcoin},
                      Rule{"NoSatoshisWithALongTag", std::string(31, 'a'), 0, noBitcoin},
                      Rule{"NoSatoshisWithAGoodTag", "abc", 0, noBitcoin}),
    [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

}  // namespace
