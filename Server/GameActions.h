#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Server/BackendRecords.h"
#include "Server/BackendSettings.h"
#include "Server/Json.h"

namespace server {

// The game-action objects of a reply, keys in the order the client reads them. Every integer
// is unsigned on the wire: a field the client should leave at its default is left out.
namespace actions {

Json getConfig(const BackendSettings& settings);
// `description` is the board's tiles as toBoardDescription writes them.
Json newGame(const StoredBoard& board, Json description, std::uint64_t shuffleCost,
             const std::optional<std::string>& lesson, bool rookie);
Json resumeGame(const StoredBoard& board, std::uint64_t shuffleCost);
Json shuffleBoard(const std::vector<BoardTile>& shuffled, std::uint64_t shuffleCost);
Json shuffleFailed(std::uint64_t shuffleCost);
Json collectBitcoin(const Account& account, std::uint64_t reward);
Json walletGoal(const Account& account, const BackendSettings& settings);
Json spawnFireworks(const BackendSettings& settings);
Json policyVersion(std::uint64_t version);
Json forceUpdate();
// Without "title" and "accept": the client's own defaults apply.
Json serverMessage(const std::string& message);
Json serverMessage(const std::string& title, const std::string& message, const std::string& accept);
Json refreshCashOutDetails();

struct Prize {
  Currency currency = Currency::satoshis;
  std::int64_t amount = 0;
};

Json prizeList(const std::vector<Prize>& prizes);
Json showPrizeWheel(const std::vector<Prize>& prizes, std::int64_t seed);
// No wheel to show: the client keeps it closed and lowers the lock its request raised.
Json noPrizeWheel();
Json spinPrizeWheel(const std::vector<Prize>& won, std::uint64_t prizeIndex, std::uint64_t nextSpinTime,
                    const Account& account);

}  // namespace actions
}  // namespace server
