#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "BackendSupport/BackendBooks.h"
#include "BackendSupport/BackendProcess.h"
#include "BackendSupport/FaultProxy.h"
#include "HttpPlayer.h"
#include "Support/TemporaryFolder.h"

namespace servertest {
namespace {

constexpr int players = 4;
constexpr double failureShare = 0.05;

// Boards in all; MAHJONG_SOAK_BOARDS sets more for a long run.
int soakBoards() {
  const char* set = std::getenv("MAHJONG_SOAK_BOARDS");
  return set ? std::max(players, std::atoi(set)) : 16;
}

long peakMemoryKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Devices play whole boards against the backend program through a proxy that fails 5% of the
// calls (503s, replies held past the time-out after the backend acted, connections dropped before
// or after the backend acted); they send each failed call again. In the end every board was paid
// once and every balance equals its ledger.
TEST(HttpSoakTest, BoardsPlayedThroughFailingCallsArePaidOnceAndBalancesEqualTheirLedgers) {
  testing_support::TemporaryFolder folder;
  const std::filesystem::path database = folder.path() / "backend.db";
  const int boardsEach = soakBoards() / players;
  BackendProcess backend(database);
  FaultProxy proxy(backend.port(), {.failureShare = failureShare});
  std::atomic<int> played = 0;
  std::atomic<int> retries = 0;
  std::vector<std::thread> threads;
  for (int player = 0; player < players; ++player) {
    threads.emplace_back([&, player] {
      HttpPlayer device(proxy.port(), "soak-" + std::to_string(player), {20, 1});
      played += device.play(boardsEach);
      retries += device.retries();
    });
  }
  for (std::thread& thread : threads) thread.join();
  backend.kill();

  const FaultProxy::Counts counts = proxy.counts();
  std::cout << "soak: boards " << played << ", calls " << counts.calls << ", failures " << counts.failures() << " ("
            << counts.refused << " refused, " << counts.held << " held past the time-out, " << counts.droppedUnsent
            << " dropped unsent, " << counts.droppedAnswered << " dropped after the backend answered), retries "
            << retries << ", peak memory " << peakMemoryKilobytes() / 1024 << " MB\n";
  EXPECT_EQ(played, boardsEach * players);
  EXPECT_GT(counts.failures(), 0);
  const Books books = readBooks(database);
  EXPECT_EQ(books.integrity, "ok");
  EXPECT_TRUE(books.unbalanced.empty()) << books.unbalanced.front();
  EXPECT_EQ(books.boardsCreditedTwice, 0);
  EXPECT_GT(books.satoshisCredited, 0);
}

}  // namespace
}  // namespace servertest
