#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "Server/AccountLocks.h"
#include "Server/AttestationTokens.h"
#include "Server/BackendCheckpointer.h"
#include "Server/BackendSettings.h"
#include "Server/BackendWorkerPool.h"
#include "Server/Json.h"
#include "Server/LayoutLibrary.h"
#include "Server/StoreTransaction.h"
#include "Server/WireReply.h"
#include "Shared/WirePaths.h"

namespace server {

// The development backend: accounts, sessions and every cloud function on one SQLite file.
// Used in-process by the game or served over HTTP by BackendHttpServer; both see the same
// bodies. Thread-safe: calls of different accounts run at the same time, each on a connection
// of its own; one account's calls run one after another; a call that only reads waits for no
// write, and writes take the database's one writer in turn.
class DevBackend {
 public:
  static constexpr const char* loginPath = wire::loginPath;
  static constexpr const char* executePath = wire::executePath;
  static constexpr const char* verifyAppCheckTokenPath = wire::verifyAppCheckTokenPath;

  struct Options {
    std::filesystem::path databaseFile;
    // Empty: the project's Assets/Layouts.
    std::filesystem::path layoutsDir;
    std::uint64_t seed = 1;
    // Unix seconds; the system clock when empty.
    std::function<std::int64_t()> clock;
    BackendSettings settings;
    // Gets one line for each call: the function, the caller's short account id ("-" before one
    // is known), the HTTP status and the milliseconds it took. Called one line at a time.
    std::function<void(const std::string&)> callLog;
    // Signs the attestation tokens this backend accepts; the game's attestation must share it.
    std::string attestationKey;
    // Tests: new accounts' secret seeds drawn from this seed, so that their deals repeat run
    // after run. Empty: the system's entropy, so that no player can foresee a deal.
    std::optional<std::uint64_t> secretSeedsFrom;
  };

  // Throws std::runtime_error when the database cannot be opened or a layout is missing.
  explicit DevBackend(Options options);

  // `path` is the request path, `authorization` the X-Authorization header ("" when none),
  // `body` the parsed request body. Returns the HTTP status and the body exactly as sent.
  WireReply handle(std::string_view path, std::string_view authorization, const Json& body);
  // The same for the body as it came off the wire: a text that is not JSON, or that nests
  // deeper than the protocol's limit, is refused before anything parses or copies it.
  WireReply handleText(std::string_view path, std::string_view authorization, std::string_view body);

  // Leaves a message that the player's next configuration or new-board reply shows once; false
  // when there is no account of that id.
  bool queueServerMessage(std::string_view playFabId, std::string_view message);
  // The payout wallet refuses every payment to that gamertag from now on.
  void refusePayoutsTo(std::string_view gamerTag);

 private:
  // What the log says of a call in progress.
  struct CallRecord {
    std::string function;
    std::string caller = "-";
  };
  struct ScriptCall {
    std::int64_t accountId = 0;
    const std::string& functionName;
    const Json& parameters;
    std::int64_t now = 0;
  };

  WireReply route(std::string_view path, std::string_view authorization, const Json& body, CallRecord& record);
  WireReply login(BackendWorker& worker, const Json& body, CallRecord& record);
  WireReply verifyAppCheckToken(BackendWorker& worker, const Json& body, CallRecord& record);
  WireReply executeCloudScript(BackendWorker& worker, std::string_view authorization, const Json& body,
                               CallRecord& record);
  void logCall(const CallRecord& record, int status, std::chrono::steady_clock::time_point started);
  WireReply runCloudScript(BackendWorker& worker, std::int64_t accountId, const std::string& functionName, const Json& parameters);
  WireReply runInTransaction(BackendWorker& worker, const ScriptCall& call, StoreTransaction::Access access);
  std::int64_t now() const;
  std::string randomHex(std::size_t digits);
  std::uint64_t secretSeed();

  Options options_;
  BackendSettings settings_;
  LayoutLibrary layouts_;
  // Before the workers: their commits call on it until the last of them is gone.
  BackendCheckpointer checkpointer_;
  BackendWorkerPool workers_;
  AttestationTokens attestation_;
  AccountLocks accounts_;
  // SQLite lets one transaction write at a time; waiting here wakes at once, where its busy
  // handler would sleep and poll. Read transactions do not take it.
  std::mutex writer_;
  std::mutex logMutex_;
  std::mutex entropyMutex_;
  std::random_device entropy_;
  std::optional<std::mt19937_64> secretSeeds_;
};

}  // namespace server
