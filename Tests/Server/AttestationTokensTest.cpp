// Attestation tokens: made for one player at one time, redeemed once while fresh.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Server/AttestationTokens.h"

namespace {

using server::AttestationTokens;

// A fixed time in seconds, handed to issue and redeem as an argument, so the cases sit exactly on
// a limit and do not depend on the machine's clock.
constexpr std::int64_t issuedAt = 1'700'000'000;
const std::string key = "the backend's key";

// One row of the table: a token is issued with issuerKey for issuedFor at issued, then shown for
// shownFor at shownAt to a verifier that holds `key`. Rows come in pairs around a limit: shown at
// issuedAt + validSeconds a token still passes, one second later it does not.
struct Redemption {
  const char* name;
  std::string issuerKey;
  std::string issuedFor;
  std::int64_t issued;
  std::string shownFor;
  std::int64_t shownAt;
  bool accepted;
};

class AttestationRedemptionTest : public ::testing::TestWithParam<Redemption> {};

TEST_P(AttestationRedemptionTest, IsAcceptedOnlyForItsPlayerWhileFresh) {
  const Redemption& redemption = GetParam();
  // Issuer and verifier are separate objects, so whatever the verifier decides must come from the
  // token's text, its own key and the arguments, not from a memory of having issued it.
  const std::string token = AttestationTokens(redemption.issuerKey).issue(redemption.issuedFor, redemption.issued);
  AttestationTokens verifier(key);
  EXPECT_EQ(verifier.redeem(token, redemption.shownFor, redemption.shownAt), redemption.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Attestation, AttestationRedemptionTest,
    ::testing::Values(
        Redemption{"Fresh", key, "PLAYER1", issuedAt, "PLAYER1", issuedAt, true},
        Redemption{"AtTheEndOfItsValidity", key, "PLAYER1", issuedAt, "PLAYER1",
                   issuedAt + AttestationTokens::validSeconds, true},
        Redemption{"Expired", key, "PLAYER1", issuedAt, "PLAYER1", issuedAt + AttestationTokens::validSeconds + 1, false},
        Redemption{"IssuedByAClockALittleAhead", key, "PLAYER1", issuedAt + AttestationTokens::clockSkewSeconds,
                   "PLAYER1", issuedAt, true},
        Redemption{"IssuedInTheFuture", key, "PLAYER1", issuedAt + AttestationTokens::clockSkewSeconds + 1, "PLAYER1",
                   issuedAt, false},
        Redemption{"ShownForAnotherPlayer", key, "PLAYER1", issuedAt, "PLAYER2", issuedAt, false},
        Redemption{"MadeOfflineWithoutTheKey", "", "PLAYER1", issuedAt, "PLAYER1", issuedAt, false},
        Redemption{"MadeWithAnotherKey", "another key", "PLAYER1", issuedAt, "PLAYER1", issuedAt, false}),
    [](const ::testing::TestParamInfo<Redemption>& info) { return std::string(info.param.name); });

TEST(AttestationTokensTest, AFreshTokenIsAcceptedOnceEvenWhenShownManyTimesAtOnce) {
  AttestationTokens tokens(key);
  const std::string token = tokens.issue("PLAYER1", issuedAt);
  std::vector<std::thread> threads;
  // Ints, not bools: std::vector<bool> packs its elements into shared bits, and threads writing
  // neighbouring elements would race. Here each thread writes an int of its own, which is read
  // after the joins.
  std::vector<int> accepted(16, 0);
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    threads.emplace_back([&, i] { accepted[i] = tokens.redeem(token, "PLAYER1", issuedAt + 1) ? 1 : 0; });
  }
  for (std::thread& thread : threads) thread.join();
  int total = 0;
  for (const int one : accepted) total += one;
  EXPECT_EQ(total, 1);
  EXPECT_FALSE(tokens.redeem(token, "PLAYER1", issuedAt + 2));
  // A second token for the same player and the same second still passes, so spending one token
  // must not spend the other.
  EXPECT_TRUE(tokens.redeem(tokens.issue("PLAYER1", issuedAt), "PLAYER1", issuedAt + 2));
}

TEST(AttestationTokensTest, ATamperedTimeOrAMalformedTokenIsRefused) {
  AttestationTokens tokens(key);
  const std::string token = tokens.issue("PLAYER1", issuedAt);
  std::string laterTime = token;
  // Replaces just the digits before the first dot and keeps the rest, so the signed part no longer
  // fits the time.
  laterTime.replace(0, token.find('.'), std::to_string(issuedAt + 1000));
  for (const std::string& malformed :
       {laterTime, token.substr(token.find('.')), token.substr(0, token.size() - 1), std::string("."),
        std::string("error"), std::string(), "-1" + token.substr(token.find('.'))}) {
    SCOPED_TRACE(malformed);
    // Shown at the very time written into laterTime, so that token cannot be refused as expired or
    // as coming from the future.
    EXPECT_FALSE(tokens.redeem(malformed, "PLAYER1", issuedAt + 1000));
  }
  // The untouched token still passes, so the refused variants derived from it did not use it up.
  EXPECT_TRUE(tokens.redeem(token, "PLAYER1", issuedAt + 10));
}

TEST(AttestationTokensTest, RandomKeysDiffer) {
  const std::string first = AttestationTokens::randomKey();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_NE(first, AttestationTokens::randomKey());
}

}  // namespace
