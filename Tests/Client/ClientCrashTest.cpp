// The game client killed with SIGKILL at random moments while the bot plays, and started again
// on the same data folder: it must resume the backend's board with every match it stored, and the
// backend must pay every board once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BackendSupport/BackendBooks.h"
#include "BackendSupport/BackendProcess.h"
#include "BotProcess.h"
#include "Engine/Device/KeyValueStore.h"
#include "Server/BackendStore.h"
#include "Server/SqliteDatabase.h"
#include "Support/TemporaryFolder.h"

namespace clienttest {
namespace {

using Progress = std::vector<std::int32_t>;

Progress progressOf(const std::string& text) {
  Progress progress;
  std::stringstream pieces(text);
  for (std::string piece; std::getline(pieces, piece, ',');) progress.push_back(std::stoi(piece));
  return progress;
}

// What the game keeps in its data folder about the board it plays.
struct StoredClient {
  std::int32_t serverGameId = 0;
  Progress pairs;
};

StoredClient storedClient(const std::filesystem::path& dataDir) {
  const engine::KeyValueStore store(dataDir / "prefs.sqlite");
  return StoredClient{store.getInt("serverGameID"), progressOf(store.getString("pairs"))};
}

// The backend's latest board of the one account it holds.
server::StoredBoard serverBoard(const std::filesystem::path& database) {
  server::SqliteDatabase db(database);
  server::BackendStore store(db);
  auto account = db.prepare("SELECT id FROM accounts");
  if (!account.step()) throw std::runtime_error("the backend holds no account");
  const auto board = store.latestBoard(account.columnInt(0));
  if (!board) throw std::runtime_error("the backend dealt no board");
  return *board;
}

// Settled boards whose win was not credited exactly once.
std::int64_t settledBoardsNotPaidOnce(const std::filesystem::path& database) {
  server::SqliteDatabase db(database);
  auto boards = db.prepare(
      "SELECT COUNT(*) FROM boards b WHERE settled_at IS NOT NULL AND (SELECT COUNT(*) FROM ledger l"
      " WHERE l.function = 'endGame' AND l.currency = 'SA' AND l.game_id = b.game_id) != 1");
  return boards.step() ? boards.columnInt(0) : -1;
}

// One line of the bot's report.
struct Report {
  enum class Kind { boardInPlay, pairMatched, other } kind = Kind::other;
  std::int64_t gameId = 0;
  int tilesLeft = 0;
  Progress progress;
};

Report parse(const std::string& line) {
  static const std::regex inPlay(R"(bot: board (\d+) in play, (\d+) tiles left, progress \[([0-9,]*)\])");
  static const std::regex matched(R"(bot: pair (\d+),(\d+) matched)");
  std::smatch found;
  if (std::regex_match(line, found, inPlay)) {
    return Report{Report::Kind::boardInPlay, std::stoll(found[1]), std::stoi(found[2]), progressOf(found[3])};
  }
  if (std::regex_match(line, found, matched)) {
    return Report{Report::Kind::pairMatched, 0, 0, {std::stoi(found[1]), std::stoi(found[2])}};
  }
  return Report{};
}

// The board the bot plays and the pairs it reported matched on it.
struct Played {
  std::int64_t gameId = 0;
  int tilesLeft = 0;
  Progress pairs;

  void take(const Report& report) {
    if (report.kind == Report::Kind::boardInPlay) {
      gameId = report.gameId;
      tilesLeft = report.tilesLeft;
      pairs = report.progress;
    } else if (report.kind == Report::Kind::pairMatched) {
      pairs.insert(pairs.end(), report.progress.begin(), report.progress.end());
      tilesLeft -= 2;
    }
  }
};

bool startsWith(const Progress& progress, const Progress& prefix) {
  return progress.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), progress.begin());
}

class ClientCrashTest : public ::testing::Test {
 protected:
  static constexpr int kills = 6;

  std::vector<std::string> botArguments(int run, bool toTheEnd) const {
    return {"--data-dir", dataDir.string(), "--backend", "http://127.0.0.1:" + std::to_string(backend.port()),
            "--seed", std::to_string(run + 1), "--boards", toTheEnd ? "1" : "0"};
  }

  // Reads the bot's report up to the first board it puts into play.
  static std::optional<Report> firstBoard(BotProcess& bot, Played& played) {
    while (const auto line = bot.readLine()) {
      const Report report = parse(*line);
      played.take(report);
      if (report.kind == Report::Kind::boardInPlay) return report;
    }
    return std::nullopt;
  }

  // The restarted client resumes the board the backend holds, with every pair it had stored.
  void expectResumed(const Report& resumed, const StoredClient& stored, const server::StoredBoard& board) const {
    ASSERT_EQ(resumed.gameId, board.gameId) << "the client did not resume the backend's board";
    const int tiles = static_cast<int>(board.tiles.size());
    if (static_cast<std::int32_t>(board.gameId) != stored.serverGameId) {
      EXPECT_TRUE(resumed.progress.empty()) << "a board the client never built starts without matches";
      EXPECT_EQ(resumed.tilesLeft, tiles);
      return;
    }
    EXPECT_EQ(resumed.progress, stored.pairs) << "not every stored match was resumed";
    EXPECT_EQ(resumed.tilesLeft, tiles - static_cast<int>(stored.pairs.size()));
  }

  // Plays until a seeded number of pairs is matched, then kills the bot a seeded moment later.
  void killMidBoard(BotProcess& bot, Played& played, std::mt19937& random) const {
    const int pairsBeforeKill = std::uniform_int_distribution<int>(0, played.tilesLeft / 2)(random);
    for (int matched = 0; matched < pairsBeforeKill;) {
      const auto line = bot.readLine();
      if (!line) break;
      const Report report = parse(*line);
      played.take(report);
      if (report.kind == Report::Kind::pairMatched) matched += 1;
    }
    // Real time on purpose: the kill must land anywhere inside a frame, a save or a call.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 150)(random)));
    bot.kill();
    while (const auto line = bot.readLine()) played.take(parse(*line));
  }

  testing_support::TemporaryFolder folder;
  std::filesystem::path database = folder.path() / "backend.db";
  std::filesystem::path dataDir = folder.path() / "client";
  servertest::BackendProcess backend{database};
};

TEST_F(ClientCrashTest, KilledAtRandomMomentsItResumesItsBoardWithEveryStoredMatchAndNothingIsPaidTwice) {
  std::mt19937 random(18);
  std::optional<StoredClient> stored;
  std::optional<server::StoredBoard> board;
  for (int run = 0; run <= kills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const bool toTheEnd = run == kills;
    BotProcess bot(botArguments(run, toTheEnd));
    Played played;
    const auto resumed = firstBoard(bot, played);
    ASSERT_TRUE(resumed) << "no board came into play";
    if (stored) {
      ASSERT_NO_FATAL_FAILURE(expectResumed(*resumed, *stored, *board));
    }
    if (toTheEnd) {
      while (bot.readLine()) {
      }
      EXPECT_EQ(bot.wait(), 0) << "the bot did not finish its board";
      break;
    }

    killMidBoard(bot, played, random);
    stored = storedClient(dataDir);
    board = serverBoard(database);
    if (stored->serverGameId == static_cast<std::int32_t>(played.gameId)) {
      EXPECT_TRUE(startsWith(stored->pairs, played.pairs)) << "a match the bot made was not stored";
    }
    if (stored->serverGameId == static_cast<std::int32_t>(board->gameId)) {
      EXPECT_TRUE(startsWith(stored->pairs, board->matched)) << "the client lost matches the backend holds";
    }
    const servertest::Books books = servertest::readBooks(database);
    EXPECT_EQ(books.integrity, "ok");
    EXPECT_TRUE(books.unbalanced.empty());
    EXPECT_EQ(books.boardsCreditedTwice, 0);
  }
  EXPECT_EQ(settledBoardsNotPaidOnce(database), 0);
  EXPECT_GT(servertest::readBooks(database).satoshisCredited, 0);
}

}  // namespace
}  // namespace clienttest
