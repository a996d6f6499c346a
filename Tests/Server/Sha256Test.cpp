#include <gtest/gtest.h>

#include <string>

#include "Server/Sha256.h"

namespace {

struct DigestCase {
  std::string name;
  std::string text;
  std::string hex;
};

class Sha256Test : public ::testing::TestWithParam<DigestCase> {};

// Session tickets are stored by this digest: it must stay the standard one, or stored sessions
// stop matching.
TEST_P(Sha256Test, GivesTheStandardDigestInLowerCaseHex) {
  EXPECT_EQ(server::sha256Hex(GetParam().text), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, Sha256Test,
    ::testing::Values(
        DigestCase{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestCase{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        DigestCase{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
