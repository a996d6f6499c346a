/*
 * Checks that bytes become hex text in the chosen letter case, with one parameterized test that
 * runs over a small table of inputs and expected texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/Hex.h"

namespace {

struct HexCase {
  std::string name;
  std::vector<unsigned char> bytes;
  hex::Letters letters;
  std::string text;
};

class HexTest : public ::testing::TestWithParam<HexCase> {};

// Stored device ids, session digests and attestation nonces are lower case, player ids upper.
TEST_P(HexTest, WritesTwoDigitsPerByteHighHalfFirst) {
  EXPECT_EQ(hex::encode(GetParam().bytes, GetParam().letters), GetParam().text);
}

// 0x00 and 0x0f show that leading zeros are kept, and 0x0f beside 0xf0 would reveal swapped
// halves.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexTest,
    ::testing::Values(HexCase{"Empty", {}, hex::Letters::lower, ""},
                      HexCase{"Lower", {0x00, 0x0f, 0xf0, 0xff, 0x1a, 0x2b}, hex::Letters::lower, "000ff0ff1a2b"},
                      HexCase{"Upper", {0x00, 0x0f, 0xf0, 0xff, 0x1a, 0x2b}, hex::Letters::upper, "000FF0FF1A2B"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
