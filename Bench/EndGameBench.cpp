// The end-of-board check of a full 144-tile board: reading the reported pair progress and
// replaying it against the stored board with the free-tile rule; and the whole "endGame" call
// through the development backend, SQLite transaction included.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Server/BoardDealer.h"
#include "Server/BoardReplay.h"
#include "Server/DevBackend.h"
#include "Server/Json.h"
#include "Server/LayoutLibrary.h"
#include "Server/PairProgress.h"

namespace {

// Both benchmarks deal a board again from the seed and its number, and report the dealer's
// clearing order as if a player had finished it. endGameValidation replays that order directly on
// the dealt tiles; endGameCall sends it to a DevBackend working on a temporary database. The
// backend must use the same seed and layouts folder as dealOfBoard, or the report would not fit
// the board it stored.
constexpr std::uint64_t seed = 1;

std::filesystem::path layoutsFolder() { return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts"; }

// The backend deals board n from this stream; the dealer's own clearing order is a valid report.
server::BoardDealer::Deal dealOfBoard(const server::LayoutLibrary& layouts, std::int64_t boardNumber) {
  // The board number is part of the random stream's key, so any board can be dealt without dealing
  // the ones before it.
  server::DealRandom random(seed, server::RandomPurpose::deal, {static_cast<std::uint64_t>(boardNumber)});
  return server::BoardDealer::deal(layouts.layoutForBoard(boardNumber), random);
}

server::Json progressJson(const std::vector<int>& progress) {
  server::Json array = server::Json::array();
  for (const int index : progress) array.push_back(index);
  return array;
}

void endGameValidation(benchmark::State& state) {
  const server::LayoutLibrary layouts(layoutsFolder());
  // The first board after the starter boards, where endGameCall begins measuring too.
  const server::BoardDealer::Deal deal = dealOfBoard(layouts, server::LayoutLibrary::starterBoards + 1);
  const server::Json reported = progressJson(deal.clearingProgress);
  for (auto _ : state) {
    const auto progress = server::readPairProgress(reported);
    server::BoardReplay replay(deal.tiles);
    // The order matters: progress is checked before it is dereferenced, and cleared() is asked
    // only after a legal replay.
    const bool cleared = progress && replay.play(*progress, 0) && replay.cleared();
    benchmark::DoNotOptimize(cleared);
    if (!cleared) state.SkipWithError("the replay refused a valid board");
  }
  state.SetLabel(std::to_string(deal.tiles.size()) + " tiles");
}

void endGameCall(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's database.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mahjong-endgame-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The enclosing block destroys the backend before remove_all deletes the folder that holds its
    // database.
    const server::LayoutLibrary layouts(layoutsFolder());
    server::DevBackend backend({folder / "backend.db", layoutsFolder(), seed, {}, {}, {}, {}});
    const server::Json login{{"AndroidDeviceId", "bench"}, {"CreateAccount", true}};
    const std::string ticket =
        backend.handle(server::DevBackend::loginPath, "", login).body["data"]["SessionTicket"].get<std::string>();
    const auto run = [&](const char* function, server::Json parameters) {
      return backend.handle(server::DevBackend::executePath, ticket,
                            server::Json{{"FunctionName", function}, {"FunctionParameter", std::move(parameters)}});
    };
    std::int64_t boardNumber = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // Skips the starter boards in the first iteration. If starterBoards were 3, that iteration
      // would call newGame four times and stop at board 4, and later ones would call it once.
      // boardNumber has to stay in step with the new account's own count.
      do {
        run("newGame", server::Json::object());
        ++boardNumber;
      } while (boardNumber <= server::LayoutLibrary::starterBoards);
      // Dealt while the timer is paused, so that the measured part is the endGame call alone.
      const server::Json report{{"gameProgress", progressJson(dealOfBoard(layouts, boardNumber).clearingProgress)}};
      state.ResumeTiming();
      const server::WireReply reply = run("endGame", report);
      benchmark::DoNotOptimize(reply.body);
      state.PauseTiming();
      // Three game actions are the sign of a credited board; a refused report would otherwise be
      // timed as if it were a valid one.
      if (reply.body["data"]["FunctionResult"]["gameActions"].size() != 3) state.SkipWithError("the board was not credited");
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(endGameValidation)->Unit(benchmark::kMicrosecond);
BENCHMARK(endGameCall)->Unit(benchmark::kMicrosecond);

}  // namespace
