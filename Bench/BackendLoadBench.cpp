// The backend served over HTTP on 127.0.0.1 with 50 callers at once, each a device of its own
// (50 accounts) or all the same device (one account, whose calls run one after another).
// Each caller alternates a read ("getConfig") and a write ("newGame"); the counters are the
// median and the 99th percentile of a call as its caller waited for it, and the median of the
// writes alone, which queue for the database's one writer.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Percentile.h"
#include "Server/BackendHttpServer.h"
#include "Server/DevBackend.h"
#include "Server/Json.h"

namespace {

constexpr int callers = 50;
constexpr int callsPerCaller = 40;

std::filesystem::path layoutsFolder() { return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts"; }

std::string login(httplib::Client& client, const std::string& device) {
  const server::Json body{{"AndroidDeviceId", device}, {"CreateAccount", true}};
  const auto reply = client.Post(std::string(server::DevBackend::loginPath), body.dump(), "application/json");
  if (!reply || reply->status != 200) return {};
  return server::Json::parse(reply->body)["data"]["SessionTicket"].get<std::string>();
}

struct CallTimes {
  std::vector<double> all;
  std::vector<double> writes;
};

// The milliseconds of each call; empty when a call failed.
CallTimes playCalls(int port, const std::string& device) {
  httplib::Client client("127.0.0.1", port);
  const std::string ticket = login(client, device);
  if (ticket.empty()) return {};
  const httplib::Headers headers{{"X-Authorization", ticket}};
  CallTimes took;
  for (int call = 0; call < callsPerCaller; ++call) {
    const bool writes = call % 2 != 0;
    const server::Json body{{"FunctionName", writes ? "newGame" : "getConfig"},
                            {"FunctionParameter", server::Json::object()}};
    const auto started = std::chrono::steady_clock::now();
    const auto reply =
        client.Post(std::string(server::DevBackend::executePath), headers, body.dump(), "application/json");
    if (!reply || reply->status != 200) return {};
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    took.all.push_back(milliseconds);
    if (writes) took.writes.push_back(milliseconds);
  }
  return took;
}

void concurrentCallers(benchmark::State& state) {
  const bool oneAccount = state.range(0) == 1;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mahjong-load-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    server::DevBackend backend({folder / "backend.db", layoutsFolder(), 1, {}, {}, {}, {}});
    server::BackendHttpServer http(backend);
    if (!http.start(0)) state.SkipWithError("the server did not start");
    CallTimes times;
    for (auto _ : state) {
      std::mutex collected;
      std::vector<std::thread> threads;
      bool failed = false;
      for (int caller = 0; caller < callers; ++caller) {
        threads.emplace_back([&, caller] {
          const CallTimes took = playCalls(http.port(), oneAccount ? "shared" : "device-" + std::to_string(caller));
          const std::lock_guard lock(collected);
          failed = failed || took.all.empty();
          times.all.insert(times.all.end(), took.all.begin(), took.all.end());
          times.writes.insert(times.writes.end(), took.writes.begin(), took.writes.end());
        });
      }
      for (std::thread& thread : threads) thread.join();
      if (failed) state.SkipWithError("a call failed");
    }
    if (!times.all.empty()) {
      state.counters["median_ms"] = percentile(times.all, 0.5);
      state.counters["p99_ms"] = percentile(times.all, 0.99);
      state.counters["write_median_ms"] = percentile(times.writes, 0.5);
      state.counters["calls"] = static_cast<double>(times.all.size());
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(concurrentCallers)->ArgName("accounts")->Arg(50)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
