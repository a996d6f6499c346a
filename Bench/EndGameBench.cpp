// The end-of-board check of a full 144-tile board: reading the reported pair progress and
// replaying it against the stored board with the free-tile rule; and the whole "endGame" call
// through the development backend, SQLite transaction included.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Server/BackendStore.h"
#include "Server/BoardDealer.h"
#include "Server/BoardReplay.h"
#include "Server/DevBackend.h"
#include "Server/Json.h"
#include "Server/LayoutLibrary.h"
#include "Server/PairProgress.h"
#include "Server/SqliteDatabase.h"

namespace {

// The backend and dealOfBoard must use the same seed. With different ones the benchmark would
// report the clearing order of another deal than the one stored, and the board would not be
// credited.
constexpr std::uint64_t seed = 1;

std::filesystem::path layoutsFolder() { return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts"; }

// Board n of the account with that secret seed; the dealer's own clearing order is a valid report.
server::BoardDealer::Deal dealOfBoard(const server::LayoutLibrary& layouts, std::uint64_t secretSeed,
                                      std::int64_t boardNumber) {
  return server::BoardDealer::dealForAccount(seed, secretSeed, boardNumber, layouts.layoutForBoard(boardNumber));
}

// The secret seed the backend gave the device's account, which its deals come from.
std::optional<std::uint64_t> secretSeedOf(const std::filesystem::path& database, std::string_view deviceId) {
  // A second connection to the file that the backend has open. The login has to come first, or
  // there is no account to find; the seed is returned by value, so nothing refers to the
  // connection once it closes.
  server::SqliteDatabase connection(database);
  server::BackendStore store(connection);
  const auto account = store.findAccountByDevice(deviceId);
  if (!account) return std::nullopt;
  return account->secretSeed;
}

server::Json progressJson(const std::vector<int>& progress) {
  // Starting from an explicit array keeps an empty progress an empty array and not a null.
  server::Json array = server::Json::array();
  for (const int index : progress) array.push_back(index);
  return array;
}

void endGameValidation(benchmark::State& state) {
  const server::LayoutLibrary layouts(layoutsFolder());
  // No account exists here, so 1 stands in as the secret seed. The board is the first one after
  // the starter boards.
  const server::BoardDealer::Deal deal = dealOfBoard(layouts, 1, server::LayoutLibrary::starterBoards + 1);
  const server::Json reported = progressJson(deal.clearingProgress);
  for (auto _ : state) {
    const auto progress = server::readPairProgress(reported);
    // Built anew in each iteration, because playing the pairs changes the board. Its cost is
    // therefore part of the measured time.
    server::BoardReplay replay(deal.tiles);
    // The order matters: progress is tested before it is dereferenced, and cleared() is asked only
    // after each pair was accepted.
    const bool cleared = progress && replay.play(*progress, 0) && replay.cleared();
    benchmark::DoNotOptimize(cleared);
    if (!cleared) {
      state.SkipWithError("the replay refused a valid board");
      break;
    }
  }
  state.SetLabel(std::to_string(deal.tiles.size()) + " tiles");
}

void endGameCall(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mahjong-endgame-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The inner scope closes the backend and its database before the folder is removed below.
    const server::LayoutLibrary layouts(layoutsFolder());
    server::DevBackend backend({folder / "backend.db", layoutsFolder(), seed, {}, {}, {}, {}});
    const server::Json login{{"AndroidDeviceId", "bench"}, {"CreateAccount", true}};
    const std::string ticket =
        backend.handle(server::DevBackend::loginPath, "", login).body["data"]["SessionTicket"].get<std::string>();
    const auto run = [&](const char* function, server::Json parameters) {
      return backend.handle(server::DevBackend::executePath, ticket,
                            server::Json{{"FunctionName", function}, {"FunctionParameter", std::move(parameters)}});
    };
    const auto secretSeed = secretSeedOf(folder / "backend.db", "bench");
    // After SkipWithError the loop body does not run, so the seed is dereferenced there only when
    // it is set.
    if (!secretSeed) state.SkipWithError("the login made no account");
    std::int64_t boardNumber = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // Untimed preparation that moves past the starter boards. If there were 3 of them, the first
      // iteration would call newGame four times and measure board 4; each later iteration calls it
      // once, for boards 5, 6 and so on. boardNumber has to match the backend's own count, as the
      // deal is worked out from it.
      do {
        run("newGame", server::Json::object());
        ++boardNumber;
      } while (boardNumber <= server::LayoutLibrary::starterBoards);
      const server::BoardDealer::Deal deal = dealOfBoard(layouts, *secretSeed, boardNumber);
      const server::Json report{{"gameProgress", progressJson(deal.clearingProgress)}};
      state.ResumeTiming();
      const server::WireReply reply = run("endGame", report);
      benchmark::DoNotOptimize(reply.body);
      state.PauseTiming();
      // Three game actions are the sign of a credited board. Without this check a refused report,
      // which may take a different path, would be timed as if it were a full one.
      if (reply.body["data"]["FunctionResult"]["gameActions"].size() != 3) {
        // A skipped run takes no more timing calls.
        state.SkipWithError("the board was not credited");
        break;
      }
      // The loop has to go on with the clock running, since the next iteration begins by pausing
      // it.
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(endGameValidation)->Unit(benchmark::kMicrosecond);
BENCHMARK(endGameCall)->Unit(benchmark::kMicrosecond);

}  // namespace
