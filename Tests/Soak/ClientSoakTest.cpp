#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

#include "BackendSupport/BackendBooks.h"
#include "BackendSupport/BackendProcess.h"
#include "BackendSupport/FaultProxy.h"
#include "Bot/GameBot.h"
#include "Bot/HeadlessGame.h"
#include "Engine/Core/Engine.h"
#include "Engine/Device/DeviceInfo.h"
#include "PaidRevenue.h"
#include "ProcessMemory.h"
#include "Server/BackendStore.h"
#include "Server/SqliteDatabase.h"
#include "Services/AdMediation.h"
#include "SoakLog.h"
#include "Source/AdsManager.h"
#include "Source/PlayFabHUB.h"
#include "Support/TemporaryFolder.h"

namespace soak {
namespace {

using servertest::FaultProxy;
using Clock = std::chrono::steady_clock;

constexpr double failureShare = 0.05;
// The client gives up on a call after this; the proxy holds its replies longer.
constexpr std::chrono::milliseconds clientTimeOut{2000};
constexpr double holdSeconds = 3;
// Real seconds without a board come into play that fail the run (game time races ahead while a
// reply is on its way, and taps that lead nowhere are no progress).
constexpr std::chrono::seconds giveUpAfter{120};
// Frames without a call under way or a new one before the books are read, and the longest wait
// for them.
constexpr int quietFrames = 120;
constexpr std::chrono::seconds settleLimit{30};
constexpr std::size_t heapGrowthMargin = 4u << 20;

// Boards to win; MAHJONG_SOAK_BOARDS sets more for a long run.
int soakBoards() {
  const char* set = std::getenv("MAHJONG_SOAK_BOARDS");
  return set ? std::max(1, std::atoi(set)) : 3;
}

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// What the client holds at the end, once the last calls have settled.
struct ClientFigures {
  std::uint64_t satoshis = 0;
  std::uint64_t gems = 0;
  std::uint64_t gamesWon = 0;
  float adsTotalValue = 0;
  std::string deviceId;
};

// The game, played by the bot against the backend program through the fault proxy.
class ClientSoak {
 public:
  explicit ClientSoak(const testing_support::TemporaryFolder& folder)
      : database_(folder.path() / "backend.db"),
        backend_(database_),
        proxy_(backend_.port(), {.failureShare = failureShare, .holdSeconds = holdSeconds}),
        log_(folder.path() / "client.log"),
        game_({.dataDir = folder.path() / "client",
               .backendUrl = "http://127.0.0.1:" + std::to_string(proxy_.port()),
               .seed = 18,
               .backendTimeout = clientTimeOut}),
        bot_(game_.engine(), {.seed = 18}),
        paid_(engine::platform<services::AdMediation>(game_.engine())) {}

  // Plays until `boards` were won and the next one is in play; false when play stopped moving.
  bool play(int boards) {
    const int warmUp = std::max(1, boards / 10);
    bot_.onBoardWon = [this, warmUp](std::uint64_t) {
      if (bot_.counters().boardsWon == warmUp) heapAfterWarmUp_ = heapInUse();
    };
    lastBoardAt_ = Clock::now();
    bot_.onBoardInPlay = [this, boards](const game_bot::GameBot::BoardInPlay&) {
      lastBoardAt_ = Clock::now();
      nextBoardInPlay_ = bot_.counters().boardsWon >= boards;
    };
    while (!nextBoardInPlay_) {
      game_.step();
      bot_.act();
      if (Clock::now() - lastBoardAt_ > giveUpAfter) return false;
    }
    return true;
  }

  // Lets the calls under way end, without the bot acting, then reads the client.
  ClientFigures settle() {
    int quiet = 0;
    int callsSeen = proxy_.counts().calls;
    const Clock::time_point started = Clock::now();
    while (quiet < quietFrames && Clock::now() - started < settleLimit) {
      game_.step();
      const FaultProxy::Counts counts = proxy_.counts();
      quiet = counts.underWay == 0 && counts.calls == callsSeen ? quiet + 1 : 0;
      callsSeen = counts.calls;
    }
    heapAtEnd_ = heapInUse();
    const PlayFabHUB& hub = *PlayFabHUB::instance;
    return ClientFigures{hub.satoshis, hub.gems, hub.gamesWon, AdsManager::instance->adsTotalValue,
                         engine::platform<engine::DeviceInfo>(game_.engine()).uniqueIdentifier()};
  }

  void stopBackend() { backend_.kill(); }

  const std::filesystem::path& database() const { return database_; }
  const FaultProxy& proxy() const { return proxy_; }
  const SoakLog& log() const { return log_; }
  const game_bot::GameBot& bot() const { return bot_; }
  const PaidRevenue& paid() const { return paid_; }
  std::size_t heapAfterWarmUp() const { return heapAfterWarmUp_.value_or(0); }
  std::size_t heapAtEnd() const { return heapAtEnd_; }

 private:
  std::filesystem::path database_;
  servertest::BackendProcess backend_;
  FaultProxy proxy_;
  SoakLog log_;
  game_bot::HeadlessGame game_;
  game_bot::GameBot bot_;
  PaidRevenue paid_;
  bool nextBoardInPlay_ = false;
  Clock::time_point lastBoardAt_;
  std::optional<std::size_t> heapAfterWarmUp_;
  std::size_t heapAtEnd_ = 0;
};

void printFigures(const ClientSoak& soak, const server::AdRevenueReport& reported) {
  const FaultProxy::Counts counts = soak.proxy().counts();
  const SoakLog::Calls calls = soak.log().calls();
  std::cout << "client soak: boards " << soak.bot().counters().boardsWon << " won (" << soak.bot().counters().boardsAbandoned
            << " left without a move), calls " << counts.calls
            << " (the client sent " << calls.sent << "), failures " << counts.failures() << " (" << counts.refused
            << " refused, " << counts.held << " held past the time-out, " << counts.droppedUnsent << " dropped unsent, "
            << counts.droppedAnswered << " dropped after the backend answered), failures the client saw "
            << calls.failed << ", retries " << calls.resent << ", ads paid " << soak.paid().runningTotals().size()
            << " (reported " << reported.ads << ", atv " << std::setprecision(9) << soak.paid().total() << std::setprecision(4) << "), heap after the first boards "
            << megabytes(soak.heapAfterWarmUp()) << " MB, at the end " << megabytes(soak.heapAtEnd())
            << " MB, peak memory " << megabytes(peakResident()) << " MB\n";
}

// The bot plays whole boards through the game's own scenes against the backend program, behind
// a proxy that fails 5% of the calls (503s, dropped connections, replies held past the client's
// time-out); it answers every popup and lets the ads close by themselves. In the end the
// client's counters, the backend's balances and its ledger agree, no board was paid twice, the
// backend's "atv" is what the ads paid, and the client's heap has not grown past a margin.
TEST(ClientSoakTest, TheGamePlayedThroughFailingCallsKeepsItsBooksAndItsMemory) {
  const testing_support::TemporaryFolder folder;
  const int boards = soakBoards();
  ClientSoak soak(folder);
  ASSERT_TRUE(soak.play(boards)) << "no board came into play for " << giveUpAfter.count() << " s: "
                                 << soak.bot().describe() << "; the client's log ends:\n"
                                 << soak.log().tail(20);
  const ClientFigures client = soak.settle();
  soak.stopBackend();

  const servertest::Books books = servertest::readBooks(soak.database());
  server::SqliteDatabase database(soak.database());
  server::BackendStore store(database);
  const auto account = store.findAccountByDevice(client.deviceId);
  ASSERT_TRUE(account);
  const server::AdRevenueReport reported = store.adRevenue(account->id);
  printFigures(soak, reported);

  EXPECT_EQ(books.integrity, "ok");
  ASSERT_EQ(books.accounts.size(), 1u);
  const servertest::AccountBooks& backend = books.accounts.front();
  EXPECT_EQ(backend.satoshis, backend.ledgerSatoshis);
  EXPECT_EQ(backend.gems, backend.ledgerGems);
  EXPECT_EQ(books.boardsCreditedTwice, 0);
  EXPECT_GT(backend.satoshis, 0);
  EXPECT_EQ(client.satoshis, static_cast<std::uint64_t>(backend.satoshis));
  EXPECT_EQ(client.gems, static_cast<std::uint64_t>(backend.gems));
  EXPECT_EQ(client.gamesWon, static_cast<std::uint64_t>(backend.gamesWon));
  EXPECT_EQ(client.gamesWon, static_cast<std::uint64_t>(soak.bot().counters().boardsWon));

  const std::vector<float>& paidTotals = soak.paid().runningTotals();
  EXPECT_EQ(client.adsTotalValue, soak.paid().total());
  EXPECT_LE(reported.ads, static_cast<std::int64_t>(paidTotals.size())) << "an ad reported twice";
  if (reported.ads > 0) {
    // A report lost to a failed call is not sent again; the latest one that arrived carries the
    // total of its ad.
    const auto backendTotal = static_cast<float>(reported.deviceTotal);
    EXPECT_NE(std::find(paidTotals.begin(), paidTotals.end(), backendTotal), paidTotals.end()) << backendTotal;
    if (reported.ads == static_cast<std::int64_t>(paidTotals.size())) {
      EXPECT_EQ(backendTotal, soak.paid().total());
    }
  }
  EXPECT_LE(soak.heapAtEnd(), soak.heapAfterWarmUp() + heapGrowthMargin);
}

}  // namespace
}  // namespace soak
