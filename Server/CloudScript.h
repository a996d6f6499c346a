#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Server/BackendRecords.h"
#include "Server/BackendSettings.h"
#include "Server/BoardLayout.h"
#include "Server/BoardTile.h"
#include "Server/AccountStore.h"
#include "Server/CloudReply.h"
#include "Server/Json.h"
#include "Server/LayoutLibrary.h"
#include "Server/PayoutWallet.h"

namespace server {

// The server side of every cloud function the game calls. Each call runs inside the caller's
// transaction, for the account whose ticket came with it, and trusts nothing of the parameters
// beyond what it can check against its own records.
class CloudScript {
 public:
  CloudScript(AccountStore& store, const LayoutLibrary& layouts, const BackendSettings& settings,
              PayoutWallet& wallet, std::uint64_t seed);

  // The longest parameters a client event may store, as JSON text.
  static constexpr std::size_t longestClientEvent = 4096;
  static bool isClientEvent(std::string_view functionName);

  // False for a function with an effect outside the store (a payout), which a read transaction
  // given up half-way would not take back: it must run in a write transaction from the start.
  static bool mayStartAsReader(std::string_view functionName);

  // The function's result object; nothing when there is no function of that name.
  std::optional<Json> run(std::string_view functionName, std::int64_t accountId, const Json& parameters,
                          std::int64_t now);

 private:
  struct Call {
    Account account;
    std::string_view functionName;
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
  Json refreshCashOutDetails(Call& call);
  Json sendPaymentToGamertag(Call& call);

  // What of the daily cash-out limit is open now: the limit refills evenly over a day.
  std::int64_t openWithdrawalLimit(const Call& call);
  // Why the cash-out cannot be paid; nothing when it can.
  std::optional<std::string> cashOutRefusal(const Call& call, const Json& gamerTag, std::int64_t open) const;
  // Adds the messages an operator left for the player, each once.
  void deliverServerMessages(Call& call, CloudReply& answer);

  // A reply with the account's balances as they are now.
  CloudReply reply(Call& call);
  StoredBoard dealBoard(Call& call);
  std::vector<BoardTile> dealtTiles(std::uint64_t secretSeed, std::int64_t boardNumber, const BoardLayout& layout);
  // The description for the client, taken from the last deal when that is this board.
  Json takeDescription(const StoredBoard& board);
  Json newGameAction(const StoredBoard& board);
  std::uint64_t shuffleCost(const StoredBoard& board) const;
  // The reported pairs replay on the board and clear it; false for anything else.
  bool clearsBoard(const StoredBoard& board, const Json& parameters) const;

  AccountStore& store_;
  const LayoutLibrary& layouts_;
  const BackendSettings& settings_;
  PayoutWallet& wallet_;
  std::uint64_t seed_;
  // The last board dealt here: a call that began as a reader and runs again under the writer
  // lock finds its board dealt and described, so the writer does not wait for either.
  struct Deal {
    std::uint64_t secretSeed = 0;
    std::int64_t boardNumber = 0;
    std::vector<BoardTile> tiles;
    Json description;
  };
  std::optional<Deal> lastDeal_;
};

}  // namespace server
