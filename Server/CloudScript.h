#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Server/BackendRecords.h"
#include "Server/BackendSettings.h"
#include "Server/BackendStore.h"
#include "Server/CloudReply.h"
#include "Server/Json.h"
#include "Server/LayoutLibrary.h"

namespace server {

// The server side of every cloud function the game calls. Each call runs inside the caller's
// transaction, for the account whose ticket came with it, and trusts nothing of the parameters
// beyond what it can check against its own records.
class CloudScript {
 public:
  CloudScript(BackendStore& store, const LayoutLibrary& layouts, const BackendSettings& settings, std::uint64_t seed);

  // The function's result object; nothing when there is no function of that name.
  std::optional<Json> run(std::string_view functionName, std::int64_t accountId, const Json& parameters,
                          std::int64_t now);

 private:
  struct Call {
    Account account;
    const Json& parameters;
    std::int64_t now;
  };

  Json getConfig(Call& call);
  Json refreshGameStatus(Call& call);
  Json newGame(Call& call);
  Json endGame(Call& call);
  Json shuffleGame(Call& call);
  Json showPrizeWheel(Call& call);
  Json spinPrizeWheel(Call& call);
  Json refreshIconStatus(Call& call);
  Json clientEvent(Call& call);

  // A reply with the account's balances as they are now.
  CloudReply reply(Call& call);
  StoredBoard dealBoard(Call& call);
  Json newGameAction(const StoredBoard& board) const;
  std::uint64_t shuffleCost(const StoredBoard& board) const;
  // The reported pairs replay on the board and clear it; false for anything else.
  bool clearsBoard(const StoredBoard& board, const Json& parameters) const;

  BackendStore& store_;
  const LayoutLibrary& layouts_;
  const BackendSettings& settings_;
  std::uint64_t seed_;
};

}  // namespace server
