#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BackendSupport/BackendBooks.h"
#include "BackendSupport/BackendProcess.h"
#include "HttpPlayer.h"
#include "Support/TemporaryFolder.h"

namespace servertest {
namespace {

// The backend killed at random moments while three devices play over HTTP: after every kill
// the database passes its integrity check and every balance equals its ledger.
TEST(BackendCrashTest, KilledMidCallTheDatabaseStaysSoundAndBalancesEqualTheirLedgers) {
  constexpr int rounds = 6;
  constexpr int players = 3;
  testing_support::TemporaryFolder folder;
  const std::filesystem::path database = folder.path() / "backend.db";
  std::mt19937 random(18);
  int boardsWon = 0;
  for (int round = 0; round < rounds; ++round) {
    BackendProcess backend(database);
    std::atomic<int> won = 0;
    std::atomic<bool> killed = false;
    std::vector<std::thread> threads;
    for (int player = 0; player < players; ++player) {
      threads.emplace_back([&, player] {
        won += HttpPlayer(backend.port(), "crash-" + std::to_string(player), {.stop = &killed})
                   .play(std::numeric_limits<int>::max());
      });
    }
    // Real time on purpose: the kill must land inside whatever call is running.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 400)(random)));
    backend.kill();
    killed = true;
    for (std::thread& thread : threads) thread.join();
    boardsWon += won;

    const Books books = readBooks(database);
    EXPECT_EQ(books.integrity, "ok") << "after kill " << round;
    EXPECT_TRUE(books.unbalanced.empty()) << "after kill " << round << ": " << books.unbalanced.front();
    EXPECT_EQ(books.boardsCreditedTwice, 0) << "after kill " << round;
  }
  EXPECT_GT(readBooks(database).satoshisCredited, 0) << boardsWon << " boards won";
}

}  // namespace
}  // namespace servertest
