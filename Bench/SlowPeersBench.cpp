// A normal call to the backend over HTTP on 127.0.0.1 while 300 connections send their heads
// slowly, 100 their bodies a byte at a time and 300 send nothing, all opened again whenever the
// server closes them. The counters are the median and the 99th percentile of the call, each on
// a connection of its own as a game's first call is.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BackendSupport/SlowPeers.h"
#include "Percentile.h"
#include "Server/BackendHttpServer.h"
#include "Server/DevBackend.h"
#include "Server/Json.h"
#include "Support/TemporaryFolder.h"

namespace {

constexpr auto callPause = std::chrono::milliseconds(20);

std::filesystem::path layoutsFolder() { return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts"; }

void callWhileSlowPeersHoldConnections(benchmark::State& state) {
  const testing_support::TemporaryFolder folder;
  server::DevBackend backend({folder.path() / "backend.db", layoutsFolder(), 1, {}, {}, {}, {}});
  servertest::raiseDescriptorLimit();
  server::BackendHttpServer http(backend);
  if (!http.start(0)) {
    state.SkipWithError("the server did not start");
    return;
  }
  const servertest::SlowPeers peers(http.port(), {.slowHeads = 300, .slowBodies = 100, .idle = 300}, true);
  const std::string body = server::Json{{"AndroidDeviceId", "bench"}, {"CreateAccount", true}}.dump();
  std::vector<double> took;
  for (auto _ : state) {
    httplib::Client client("127.0.0.1", http.port());
    client.set_read_timeout(10, 0);
    const auto started = std::chrono::steady_clock::now();
    const auto reply = client.Post(std::string(server::DevBackend::loginPath), body, "application/json");
    const std::chrono::duration<double> call = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(call.count());
    took.push_back(call.count() * 1000);
    if (!reply || reply->status != 200) {
      state.SkipWithError("a call failed");
      break;
    }
    // Paced, so that the peers' rounds go on between calls and closed ports do not pile up.
    std::this_thread::sleep_for(callPause);
  }
  if (!took.empty()) {
    state.counters["median_ms"] = percentile(took, 0.5);
    state.counters["p99_ms"] = percentile(took, 0.99);
  }
}

}  // namespace

// Some 8 s: long enough for the server's deadlines to close the peers and for them to open again.
BENCHMARK(callWhileSlowPeersHoldConnections)->Iterations(400)->Unit(benchmark::kMillisecond)->UseManualTime();
