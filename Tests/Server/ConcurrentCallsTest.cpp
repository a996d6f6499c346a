// Calls served at the same time: readers beside a writer, many reports of one board, and many
// accounts at once, with the books checked after.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "DevBackendFixture.h"
#include "Server/BoardReplay.h"
#include "Server/SqliteDatabase.h"
#include "Shared/PrizeWheelCheck.h"

namespace {

using server::Json;
using servertest::DevBackendFixture;

// Adds thread and reply-counting helpers to the fixture. The threads of a test share the fixture's
// one backend, and the stored books are read only after they have all finished.
class ConcurrentCallsTest : public DevBackendFixture {
 protected:
  // Starts one thread per index, hands each its own copy of the body and returns only when all
  // have ended. Bodies that capture by reference share the caller's locals, which stay alive until
  // the joins are done and can be read without a lock afterwards.
  template <typename Body>
  static void runTogether(int threads, Body body) {
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) running.emplace_back(body, i);
    for (std::thread& thread : running) thread.join();
  }

  // The result must hold a collect_bitcoin action, since action() gives null without one. An
  // action without saReward reads as 0, the same as a report that earned nothing.
  static std::uint64_t reward(const Json& result) {
    return action(result, "collect_bitcoin").value("saReward", std::uint64_t{0});
  }

  // Counts every match, where action() would stop at the first, so a message delivered twice in
  // one reply shows up as 2.
  static int serverMessages(const Json& result) {
    int found = 0;
    for (const Json& gameAction : result.value("gameActions", Json::array())) {
      if (gameAction.value("actionName", "") == "server_message") ++found;
    }
    return found;
  }
};

TEST_F(ConcurrentCallsTest, CallsThatOnlyReadAreServedWhileAnotherConnectionHoldsTheWriteLock) {
  const Session session = login("device-1");
  // Deals the board before the lock is taken. Without it, the refreshGameStatus in the loop would
  // have to store a new game.
  ASSERT_FALSE(action(call(session, "refreshGameStatus"), "new_game").is_null());

  server::SqliteDatabase other(databaseFile());
  // SQLite lets one connection write at a time, so a call in the loop that tried to write could
  // not go ahead until the rollback below.
  other.beginWrite();
  for (const char* function : {"getConfig", "refreshGameStatus", "refreshIconStatus", "refreshCashOutDetails"}) {
    const server::WireReply reply = execute(session, function);
    EXPECT_EQ(reply.status, 200) << function << ": " << reply.body.dump();
  }
  other.rollback();
}

TEST_F(ConcurrentCallsTest, ManyReportsOfOneClearedBoardAtOnceCreditItOnce) {
  // Both logins name the same device, so these are two tickets for one account, and the reports
  // compete for one board from two sessions.
  const Session first = login("device-1");
  const Session second = login("device-1");
  const std::vector<server::BoardTile> tiles = tilesOf(action(call(first, "refreshGameStatus"), "new_game"));
  const std::vector<int> solution = solve(tiles);
  // Worked out from the dealt tiles and not from a reply, so a wrong payout cannot confirm itself.
  const auto expected = static_cast<std::uint64_t>(server::boardSatoshis(tiles));

  std::vector<std::uint64_t> rewards(16, 0);
  // Even indexes use the first ticket and odd ones the second, eight reports each. Each thread
  // writes only its own slot of a vector that never grows, so no lock is needed.
  runTogether(16, [&](int i) { rewards[i] = reward(endGame(i % 2 == 0 ? first : second, solution)); });

  int credited = 0;
  for (const std::uint64_t paid : rewards) {
    // A report that comes too late still answers 200, only with a reward of 0.
    if (paid == 0) continue;
    ++credited;
    EXPECT_EQ(paid, expected);
  }
  EXPECT_EQ(credited, 1);
  const Books stored = books(first);
  EXPECT_EQ(stored.account.satoshis, static_cast<std::int64_t>(expected));
  // The balance and the sum of the ledger rows are stored apart, so a credit that reached only one
  // of them would show here.
  EXPECT_EQ(stored.satoshiLedger, stored.account.satoshis);
  EXPECT_EQ(stored.account.gamesWon, 1);
}

TEST_F(ConcurrentCallsTest, TwentySpinsOfOneWheelAtOnceOverHttpWinOnePrize) {
  const Session session = login("device-1");
  const Json shown = action(call(session, "showPrizeWheel"), "show_prizewheel");
  // The check value depends on both the seed of the wheel just shown and the player's id, so it
  // has to be computed after showPrizeWheel.
  const int check = rules::prizeWheelCheckValue(shown["pwSeed"].get<std::int64_t>(), session.playFabId).value();
  // Taken after the wheel is shown, so the differences below come from the spins alone.
  const Books before = books(session);

  const std::vector<server::WireReply> replies = callAtOnce(session, "spinPrizeWheel", Json{{"ms", check}}, 20);
  int won = 0;
  Json prize;
  for (const server::WireReply& reply : replies) {
    // Also catches a connection that got no answer, which callAtOnce reports as status 0.
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const Json spin = action(reply.body["data"]["FunctionResult"], "spin_prizewheel");
    ASSERT_TRUE(spin.is_object()) << reply.body.dump();
    // A losing spin still carries a spin_prizewheel action, but its list of prizes is empty.
    if (!spin["prizes"].empty()) {
      ++won;
      prize = spin["prizes"][0];
    }
  }
  // Stops the test here unless there was exactly one winner, because prize is read below and is
  // null when nobody won.
  ASSERT_EQ(won, 1);
  const Books after = books(session);
  EXPECT_EQ(after.entries, before.entries + 1);
  // Adding both differences covers a prize in either currency: a prize of 5 gems would give 0 + 5
  // = 5, matching its amount.
  const std::int64_t gained = (after.account.satoshis - before.account.satoshis) + (after.account.gems - before.account.gems);
  EXPECT_EQ(gained, prize.value("amount", std::int64_t{0})) << prize.dump();
  EXPECT_EQ(after.account.satoshis, after.satoshiLedger);
  EXPECT_EQ(after.account.gems, after.gemLedger);
}

TEST_F(ConcurrentCallsTest, ManyAccountsPlayingAtOnceKeepTheirBooksAndGetEachMessageOnce) {
  constexpr int players = 8;
  constexpr int boards = 3;
  std::vector<Session> sessions;
  for (int i = 0; i < players; ++i) {
    sessions.push_back(login("device-" + std::to_string(i)));
    // Each account has one message waiting before any thread starts, so the only race is over its
    // delivery.
    ASSERT_TRUE(backend->queueServerMessage(sessions.back().playFabId, "hello " + std::to_string(i)));
  }
  std::vector<int> messages(players, 0);
  runTogether(players, [&](int i) {
    const Session& session = sessions[i];
    for (int board = 0; board < boards; ++board) {
      // Added up over all three rounds: the first getConfig should bring the message and the later
      // two nothing, which makes 1.
      messages[i] += serverMessages(call(session, "getConfig"));
      // Each round asks for a fresh board and then clears it, so three rounds should leave three
      // boards dealt and three games won.
      const std::vector<server::BoardTile> tiles = tilesOf(action(newGame(session), "new_game"));
      call(session, "showPrizeWheel");
      endGame(session, solve(tiles));
      call(session, "CLIENT_EVENT_BOARD_DONE", Json{{"board", board}});
    }
  });

  for (int i = 0; i < players; ++i) {
    EXPECT_EQ(messages[i], 1) << "player " << i;
    const Books stored = books(sessions[i]);
    EXPECT_EQ(stored.account.gamesWon, boards) << "player " << i;
    EXPECT_EQ(stored.account.boardsDealt, boards) << "player " << i;
    EXPECT_EQ(stored.account.satoshis, stored.satoshiLedger) << "player " << i;
    EXPECT_EQ(stored.account.gems, stored.gemLedger) << "player " << i;
  }
}

}  // namespace
