// The backend's side of the cash-out: who may cash out, how much the payout wallet is sent,
// the daily limit that refills over a day, and the books after many requests at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DevBackendFixture.h"
#include "Server/BackendStore.h"
#include "Server/LocalPayoutWallet.h"
#include "Server/SqliteDatabase.h"

namespace {

using server::Json;

// Seconds in an hour, the unit in which the fixture's `now` is moved.
constexpr std::int64_t hours = 60 * 60;
// The cloud function's name is also what its ledger rows carry as their function, which
// expectBooksBalance relies on to find the payouts.
const std::string cashOut = "VKO_sendPaymentToGamertag";

// Takes the tag as Json so that a test can send something that is not text, such as the number 42.
Json cashOutRequest(Json gamerTag) {
  return Json{{"version", "1.0.0"}, {"platform", "android"}, {"gameID", 0}, {"vkoGamerTag", std::move(gamerTag)}};
}

// Works on the database file from both sides: the running backend answers the calls, while the
// helpers open connections of their own to the same file to set up an account or read what was
// stored.
class CashOutTest : public servertest::DevBackendFixture {
 protected:
  // Credits satoshis and counts won boards as if the player had played them.
  void grant(const Session& session, std::int64_t satoshis, int wins = 3) {
    server::SqliteDatabase database(databaseFile());
    server::BackendStore store(database);
    const auto account = store.findAccountByDevice(session.deviceId);
    ASSERT_TRUE(account.has_value());
    // The credit goes through changeBalance, so the balance and the sum of the ledger stay equal
    // and the later book checks hold. A grant of 0 satoshis is left out and just counts wins.
    if (satoshis > 0) store.changeBalance(account->id, {server::Currency::satoshis, satoshis, "test", std::nullopt}, now);
    // The default of three wins meets the wallet goal that a cash-out asks for.
    for (int win = 0; win < wins; ++win) store.countGameWon(account->id);
  }

  std::vector<server::LocalPayoutWallet::Payment> payments() {
    server::SqliteDatabase database(databaseFile());
    return server::LocalPayoutWallet(database).payments();
  }

  // The books agree with the balance, and the payouts are exactly the ledger's cash-out rows.
  void expectBooksBalance(const Session& session) {
    const Books stored = books(session);
    EXPECT_EQ(stored.account.satoshis, stored.satoshiLedger);
    server::SqliteDatabase database(databaseFile());
    std::int64_t paid = 0;
    // Sums the payouts of the whole file, not of one player, so the comparison holds as long as a
    // single account has cashed out.
    for (const auto& payment : server::LocalPayoutWallet(database).payments()) paid += payment.satoshis;
    std::int64_t debited = 0;
    for (const auto& entry : server::BackendStore(database).ledger(stored.account.id)) {
      // A cash-out row has a negative amount, so subtracting it counts up: a row of -1000 adds
      // 1000 to debited, to match a payment of 1000.
      if (entry.function == cashOut) debited -= entry.amount;
    }
    EXPECT_EQ(paid, debited);
  }
};

TEST_F(CashOutTest, PaysTheBalanceUpToTheOpenLimitAndDebitsItWithALedgerRow) {
  const Session session = login("device-1");
  grant(session, 1500);
  const Json result = call(session, cashOut, cashOutRequest("satoshi_fan"));
  EXPECT_EQ(result["success"], true);
  // Of 1500 satoshis the open limit lets 1000 go. That leaves 500 as the balance and 0 as the open
  // limit.
  EXPECT_EQ(result["satsWithdrawn"], 1000u);
  EXPECT_EQ(result["SA"], 500u);
  EXPECT_EQ(result["WL"], 0u);
  EXPECT_EQ(result["maxSatoshiWithdrawalLimit"], 1000u);
  EXPECT_FALSE(result.contains("gameActions"));
  const auto paid = payments();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].gamerTag, "satoshi_fan");
  EXPECT_EQ(paid[0].satoshis, 1000);
  expectBooksBalance(session);

  // The clock has not moved, so nothing has refilled. 500 satoshis are left, so the refusal must
  // come from the limit and not from the balance.
  const Json again = call(session, cashOut, cashOutRequest("satoshi_fan"));
  EXPECT_EQ(again["success"], false);
  EXPECT_EQ(again["failureMessage"], "You have reached today's cash-out limit. Please try again later!");
  EXPECT_EQ(payments().size(), 1u);
  EXPECT_EQ(books(session).account.satoshis, 500);
}

TEST_F(CashOutTest, TheOpenLimitRefillsEvenlyOverADay) {
  const Session session = login("device-1");
  grant(session, 250);
  EXPECT_EQ(call(session, "refreshCashOutDetails")["WL"], 1000u);
  // 1000 less the 250 paid leaves 750 open. The limit refills by 1000 in 24 hours, which is 125 in
  // three: 875 after the first step and 1000 after the second. The 30 hours that follow would add
  // 1250 more, but the limit stays at 1000.
  EXPECT_EQ(call(session, cashOut, cashOutRequest("satoshi_fan"))["WL"], 750u);

  now += 3 * hours;
  EXPECT_EQ(call(session, "refreshCashOutDetails")["WL"], 875u);
  now += 3 * hours;
  EXPECT_EQ(call(session, "getConfig")["WL"], 1000u);
  now += 30 * hours;
  EXPECT_EQ(call(session, "refreshCashOutDetails")["WL"], 1000u) << "the limit never fills beyond itself";
}

TEST_F(CashOutTest, TheDetailsCarryTheWalletGoalBeforeTheirAction) {
  const Session session = login("device-1");
  grant(session, 0, 2);
  const Json result = call(session, "refreshCashOutDetails");
  ASSERT_EQ(result["gameActions"].size(), 2u);
  // Read by position, not by name, because the order is what is tested: the goal must stand before
  // the action that uses it.
  EXPECT_EQ(result["gameActions"][0]["goalName"], "wallet");
  EXPECT_EQ(result["gameActions"][0]["goalProgress"], 2u);
  EXPECT_EQ(result["gameActions"][0]["goalTarget"], 3u);
  EXPECT_EQ(result["gameActions"][1]["actionName"], "refresh_cashout_details");
}

// One refused cash-out: the wins and satoshis the account is given, the tag it sends and the exact
// text the player must see. Apart from the cause under test a row meets the other conditions, so
// its message has a single reason.
struct Refusal {
  const char* name;
  int wins;
  std::int64_t satoshis;
  Json gamerTag;
  const char* failureMessage;
};

class CashOutRefusalTest : public CashOutTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CashOutRefusalTest, PaysNothingAndSaysWhy) {
  const Refusal& refusal = GetParam();
  const Session session = login("device-1");
  grant(session, refusal.satoshis, refusal.wins);
  const Json result = call(session, cashOut, cashOutRequest(refusal.gamerTag));
  EXPECT_EQ(result["success"], false);
  EXPECT_EQ(result["failureMessage"], refusal.failureMessage);
  EXPECT_TRUE(payments().empty());
  // A refusal must leave the balance as granted, and expectBooksBalance then finds neither a
  // payout nor a debit.
  EXPECT_EQ(books(session).account.satoshis, refusal.satoshis);
  expectBooksBalance(session);
}

const char* const tooShort = "The VELKORO gamertag you entered is too short!";
const char* const tooLong = "The VELKORO gamertag you entered is too long!";
const char* const blanks = "A VELKORO gamertag has no spaces or control characters.";
const char* const noTag = "Please enter your VELKORO gamertag\n(from your VELKORO wallet)";

// Length counts UTF-16 units, not characters: 29 letters and an emoji are 30 characters, but the
// emoji takes two units, which makes 31 and is too long. The literal with \xC2\xA0 is split before
// "fan" because a hex escape takes in every hex digit that follows and would swallow the f and the
// a.
INSTANTIATE_TEST_SUITE_P(
    CashOut, CashOutRefusalTest,
    ::testing::Values(Refusal{"BeforeTheWalletGoal", 2, 500, "satoshi_fan", "Win 3 levels to cash-out!"},
                      Refusal{"TwoCharacters", 3, 500, "ab", tooShort},
                      Refusal{"ThirtyOneCharacters", 3, 500, std::string(31, 'a'), tooLong},
                      Refusal{"ThirtyOneUtf16Units", 3, 500, std::string(29, 'a') + "\xF0\x9F\x98\x80", tooLong},
                      Refusal{"ABlank", 3, 500, "satoshi fan", blanks},
                      Refusal{"ANoBreakSpace", 3, 500, "satoshi\xC2\xA0" "fan", blanks},
                      Refusal{"AControlCharacter", 3, 500, "satoshi\tfan", blanks},
                      Refusal{"RightToLeftOverride", 3, 500, "satoshi\u202Efan", blanks},
                      Refusal{"ZeroWidthJoiner", 3, 500, "satoshi\u200Dfan", blanks},
                      Refusal{"WordJoiner", 3, 500, "satoshi\u2060fan", blanks},
                      Refusal{"LeftToRightMark", 3, 500, "satoshi\u200Efan", blanks},
                      Refusal{"LeftToRightIsolate", 3, 500, "satoshi\u2066fan", blanks},
                      Refusal{"ACombiningMark", 3, 500, "satoshi\u0301fan", blanks},
                      Refusal{"PrivateUse", 3, 500, "satoshi\uE000fan", blanks},
                      Refusal{"ANoncharacter", 3, 500, "satoshi\uFFFFfan", blanks},
                      Refusal{"EmptyTag", 3, 500, "", noTag},
                      Refusal{"TagNotText", 3, 500, 42, noTag},
                      Refusal{"NoBalance", 3, 0, "satoshi_fan", "You have no bitcoin to redeem!"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(CashOutTest, TagsOfThreeAndThirtyCharactersArePaid) {
  const Session session = login("device-1");
  grant(session, 10);
  // 3 and 30 are the shortest and longest tags allowed, next to the 2 and 31 that are refused
  // above.
  for (const std::string& tag : {std::string("abc"), std::string(30, 'z')}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(call(session, cashOut, cashOutRequest(tag))["satsWithdrawn"], 10u);
    // The payment emptied the account, so the next tag needs new satoshis. No wins are added, as
    // the three from the start still count.
    grant(session, 10, 0);
  }
}

TEST_F(CashOutTest, AGamertagTheWalletRefusesIsNotDebited) {
  const Session session = login("device-1");
  grant(session, 500);
  // This tag passes the backend's own checks, so the refusal comes from the wallet. Neither the
  // balance nor the open limit may be used up by it.
  backend->refusePayoutsTo("closed_account");
  const Json result = call(session, cashOut, cashOutRequest("closed_account"));
  EXPECT_EQ(result["success"], false);
  EXPECT_EQ(result["failureMessage"], "VELKORO could not pay this gamertag. Please check it and try again.");
  EXPECT_EQ(books(session).account.satoshis, 500);
  EXPECT_EQ(call(session, "refreshCashOutDetails")["WL"], 1000u);
}

// A balance and the one payment that twenty equal requests at once may bring about.
struct RacingCashOuts {
  const char* name;
  std::int64_t balance;
  std::uint64_t paid;  // the smaller of the balance and the open limit
};

class RacingCashOutsTest : public CashOutTest, public ::testing::WithParamInterface<RacingCashOuts> {};

TEST_P(RacingCashOutsTest, OfTwentyAtOnceOverHttpExactlyOneIsPaidAndTheOthersAreRefused) {
  const Session session = login("device-1");
  grant(session, GetParam().balance);
  const std::vector<server::WireReply> replies =
      callAtOnce(session, cashOut, cashOutRequest("satoshi_fan"), 20);

  int paid = 0;
  for (const server::WireReply& reply : replies) {
    // A refused cash-out is still a successful call, so every reply must be 200; a locking error
    // that surfaced as another status would end the test here.
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const Json& result = reply.body["data"]["FunctionResult"];
    if (result.value("success", false)) {
      ++paid;
      EXPECT_EQ(result["satsWithdrawn"], GetParam().paid);
    } else {
      EXPECT_FALSE(result.value("failureMessage", "").empty()) << result.dump();
    }
  }
  // A check and a debit that were not one step would let two requests see the same balance or
  // limit, and more than one would be paid.
  EXPECT_EQ(paid, 1);
  ASSERT_EQ(payments().size(), 1u);
  EXPECT_EQ(payments()[0].satoshis, static_cast<std::int64_t>(GetParam().paid));
  EXPECT_EQ(books(session).account.satoshis, GetParam().balance - static_cast<std::int64_t>(GetParam().paid));
  expectBooksBalance(session);
}

// The two rows stop the later requests in different ways. With 5000 satoshis 4000 are left and the
// used-up limit refuses them; with 300 the limit still has 700 open and the empty balance refuses
// them.
INSTANTIATE_TEST_SUITE_P(CashOut, RacingCashOutsTest,
                         ::testing::Values(RacingCashOuts{"BalanceOverTheLimit", 5000, 1000},
                                           RacingCashOuts{"BalanceUnderTheLimit", 300, 300}),
                         [](const ::testing::TestParamInfo<RacingCashOuts>& info) { return std::string(info.param.name); });

}  // namespace
