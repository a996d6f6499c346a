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
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BackendSupport/BackendBooks.h"
#include "BackendSupport/BackendProcess.h"
#include "BotProcess.h"
#include "Engine/Device/KeyValueStore.h"
#include "Server/BackendStore.h"
#include "Server/BoardReplay.h"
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

// The backend's latest board of the one account it holds; none before the first deal.
std::optional<server::StoredBoard> serverBoard(const std::filesystem::path& database) {
  server::SqliteDatabase db(database);
  server::BackendStore store(db);
  auto account = db.prepare("SELECT id FROM accounts");
  if (!account.step()) return std::nullopt;
  return store.latestBoard(account.columnInt(0));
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

// What one run of the bot reported: the first board it put into play, and the board it played
// last with the pairs it matched on it.
struct Played {
  std::optional<Report> firstBoard;
  std::int64_t gameId = 0;
  int tilesLeft = 0;
  Progress pairs;

  void take(const Report& report) {
    if (report.kind == Report::Kind::boardInPlay) {
      if (!firstBoard) firstBoard = report;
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
  static constexpr int kills = 8;
  // After the seeded number of matches, the kill comes within this many milliseconds.
  static constexpr int longestKillDelayMilliseconds = 150;

  std::vector<std::string> botArguments(int run, bool toTheEnd) const {
    return {"--data-dir", dataDir.string(), "--backend", "http://127.0.0.1:" + std::to_string(backend.port()),
            "--seed", std::to_string(run + 1), "--boards", toTheEnd ? "1" : "0"};
  }

  static void readToTheEnd(BotProcess& bot, Played& played) {
    while (const auto line = bot.readLine()) played.take(parse(*line));
  }

  // Real time on purpose: the kill must land anywhere inside a frame, a save or a call.
  static void killAfter(BotProcess& bot, Played& played, int longestMilliseconds, std::mt19937& random) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, longestMilliseconds)(random)));
    bot.kill();
    readToTheEnd(bot, played);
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
  static void killMidBoard(BotProcess& bot, Played& played, std::mt19937& random) {
    while (!played.firstBoard) {
      const auto line = bot.readLine();
      if (!line) return;
      played.take(parse(*line));
    }
    const int pairsBeforeKill = std::uniform_int_distribution<int>(0, played.tilesLeft / 2)(random);
    for (int matched = 0; matched < pairsBeforeKill;) {
      const auto line = bot.readLine();
      if (!line) break;
      const Report report = parse(*line);
      played.take(report);
      if (report.kind == Report::Kind::pairMatched) matched += 1;
    }
    killAfter(bot, played, longestKillDelayMilliseconds, random);
  }

  // What the data folder and the backend hold after a kill, checked against each other and
  // against what the bot reported.
  void recordAfterKill(const Played& played) {
    stored = storedClient(dataDir);
    board = serverBoard(database);
    // The pairs go when the backend has dealt the next board (won or left through the menu),
    // before the new id is stored.
    const bool droppedForTheNextBoard = stored->pairs.empty() && board && board->gameId > played.gameId;
    if (stored->serverGameId == static_cast<std::int32_t>(played.gameId) && !droppedForTheNextBoard) {
      EXPECT_TRUE(startsWith(stored->pairs, played.pairs)) << "a match the bot made was not stored";
    }
    if (board && stored->serverGameId == static_cast<std::int32_t>(board->gameId)) {
      ASSERT_TRUE(startsWith(stored->pairs, board->matched)) << "the client lost matches the backend holds";
      server::BoardReplay replay(board->tiles);
      replay.takeOff(board->matched);
      EXPECT_TRUE(replay.play(stored->pairs, board->matched.size()))
          << "the stored matches are not moves on the backend's board";
    }
  }

  testing_support::TemporaryFolder folder;
  std::filesystem::path database = folder.path() / "backend.db";
  std::filesystem::path dataDir = folder.path() / "client";
  servertest::BackendProcess backend{database};
  std::optional<StoredClient> stored;
  std::optional<server::StoredBoard> board;
};

TEST_F(ClientCrashTest, KilledAtRandomMomentsItResumesItsBoardWithEveryStoredMatchAndNothingIsPaidTwice) {
  // Most kills land in play; some while the game still starts (login, configuration, status).
  constexpr double startUpShare = 0.3;
  constexpr int longestStartUpMilliseconds = 80;
  std::mt19937 random(18);
  for (int run = 0; run <= kills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const bool toTheEnd = run == kills;
    BotProcess bot(botArguments(run, toTheEnd));
    Played played;
    if (toTheEnd) {
      readToTheEnd(bot, played);
      EXPECT_EQ(bot.wait(), 0) << "the bot did not finish its board";
    } else if (std::bernoulli_distribution(startUpShare)(random)) {
      killAfter(bot, played, longestStartUpMilliseconds, random);
    } else {
      killMidBoard(bot, played, random);
    }
    if (board && played.firstBoard) {
      ASSERT_NO_FATAL_FAILURE(expectResumed(*played.firstBoard, *stored, *board));
    }
    if (toTheEnd) {
      EXPECT_TRUE(played.firstBoard) << "no board came into play";
      break;
    }
    recordAfterKill(played);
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
