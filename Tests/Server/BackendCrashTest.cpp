#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BackendProcess.h"
#include "Server/BoardDescription.h"
#include "Server/DevBackend.h"
#include "Server/Json.h"
#include "Server/SqliteDatabase.h"
#include "ServerTestSupport.h"
#include "Support/TemporaryFolder.h"

namespace servertest {
namespace {

using server::Json;

// One device playing whole boards over HTTP until the backend stops answering.
class HttpPlayer {
 public:
  HttpPlayer(int port, std::string deviceId) : client_("127.0.0.1", port), deviceId_(std::move(deviceId)) {
    client_.set_read_timeout(5, 0);
  }

  // Boards won before the backend went away.
  int playUntilGone() {
    int won = 0;
    if (!login()) return won;
    while (true) {
      const auto dealt = call("newGame", Json{{"gameProgress", Json::array()}, {"cached", false},
                                              {"relevantAds", false}, {"loadingTooltip", "tip"}, {"gpNoInARow", 0}});
      if (!dealt) return won;
      const Json board = newGameBoard(*dealt);
      if (board.is_null()) continue;
      const std::vector<server::BoardTile> tiles = server::fromBoardDescription(board);
      BoardSolver solver(tiles);
      const auto progress = solver.solve();
      if (!progress) continue;
      if (!call("endGame", Json{{"cached", false}, {"relevantAds", false}, {"gameProgress", progressJson(*progress)}})) {
        return won;
      }
      ++won;
    }
  }

 private:
  bool login() {
    const Json body{{"TitleId", "DEV"}, {"AndroidDeviceId", deviceId_}, {"AndroidDevice", "Pixel"},
                    {"OS", "Android 14"}, {"CreateAccount", true}};
    const auto reply = client_.Post(std::string(server::DevBackend::loginPath), body.dump(), "application/json");
    if (!reply || reply->status != 200) return false;
    ticket_ = Json::parse(reply->body)["data"].value("SessionTicket", "");
    return true;
  }

  std::optional<Json> call(const std::string& function, Json parameters) {
    const Json body{{"FunctionName", function}, {"FunctionParameter", std::move(parameters)}};
    const auto reply = client_.Post(std::string(server::DevBackend::executePath), {{"X-Authorization", ticket_}},
                                    body.dump(), "application/json");
    if (!reply || reply->status != 200) return std::nullopt;
    return Json::parse(reply->body)["data"].value("FunctionResult", Json::object());
  }

  static Json newGameBoard(const Json& result) {
    for (const Json& action : result.value("gameActions", Json::array())) {
      if (action.value("actionName", "") == "new_game") return action.value("board", Json());
    }
    return nullptr;
  }

  httplib::Client client_;
  std::string deviceId_;
  std::string ticket_;
};

struct Books {
  std::string integrity;
  std::vector<std::string> unbalanced;
  std::int64_t satoshisCredited = 0;
};

// Read through a connection of its own, as after a crash.
Books readBooks(const std::filesystem::path& database) {
  server::SqliteDatabase db(database);
  Books books;
  auto check = db.prepare("PRAGMA integrity_check");
  while (check.step()) books.integrity += check.columnText(0);
  auto accounts = db.prepare(
      "SELECT a.playfab_id, a.satoshis, a.gems,"
      " (SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = a.id AND currency = 'SA'),"
      " (SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = a.id AND currency = 'GM')"
      " FROM accounts a");
  while (accounts.step()) {
    books.satoshisCredited += accounts.columnInt(3);
    if (accounts.columnInt(1) != accounts.columnInt(3) || accounts.columnInt(2) != accounts.columnInt(4)) {
      books.unbalanced.push_back(accounts.columnText(0));
    }
  }
  return books;
}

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
    std::vector<std::thread> threads;
    for (int player = 0; player < players; ++player) {
      threads.emplace_back([&, player] { won += HttpPlayer(backend.port(), "crash-" + std::to_string(player)).playUntilGone(); });
    }
    // Real time on purpose: the kill must land inside whatever call is running.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 400)(random)));
    backend.kill();
    for (std::thread& thread : threads) thread.join();
    boardsWon += won;

    const Books books = readBooks(database);
    EXPECT_EQ(books.integrity, "ok") << "after kill " << round;
    EXPECT_TRUE(books.unbalanced.empty()) << "after kill " << round << ": " << books.unbalanced.front();
  }
  EXPECT_GT(readBooks(database).satoshisCredited, 0) << boardsWon << " boards won";
}

}  // namespace
}  // namespace servertest
