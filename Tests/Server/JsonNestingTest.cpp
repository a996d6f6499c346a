/*
 * Checks that the nesting depth of brackets and braces is held against a limit, leaving out those
 * inside strings; the texts need not be valid JSON.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "Shared/JsonNesting.h"

namespace {

struct NestingCase {
  const char* name;
  std::string text;
  // The deepest level still allowed: {"a":[{"b":[]}]} opens four levels and passes with 4, and one
  // more bracket fails.
  std::size_t limit;
  bool within;
};

class JsonNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNestingTest, CountsOnlyTheBracketsOutsideStrings) {
  const NestingCase& test = GetParam();
  EXPECT_EQ(rules::jsonNestingWithin(test.text, test.limit), test.within);
}

// The stray closers catch a depth that sinks below zero: four closers and three openers would end
// at -1 and pass, where the real depth is 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonNestingTest,
    ::testing::Values(NestingCase{"ScalarNestsNothing", "17", 0, true},
                      NestingCase{"AtTheLimit", R"({"a":[{"b":[]}]})", 4, true},
                      NestingCase{"OneBeyondTheLimit", R"({"a":[{"b":[[]]}]})", 4, false},
                      NestingCase{"SiblingsDoNotAddUp", "[[],[],[],[],[]]", 2, true},
                      NestingCase{"BracketsInAStringDoNotCount", R"(["[[[[{{{{"])", 1, true},
                      NestingCase{"AnEscapedQuoteDoesNotEndTheString", R"(["\"[[[["])", 1, true},
                      NestingCase{"AnEscapedBackslashEndsBeforeTheQuote", R"(["\\",[[]]])", 2, false},
                      NestingCase{"StrayClosersDoNotBuyDepth", "]]]][[[", 2, false},
                      NestingCase{"HundredThousandLevels", std::string(100'000, '[') + std::string(100'000, ']'), 64,
                                  false}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

}  // namespace
