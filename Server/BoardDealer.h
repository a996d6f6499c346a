#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Server/BoardLayout.h"
#include "Server/BoardTile.h"
#include "Server/DealRandom.h"

namespace server {

// Deals boards that can always be cleared: positions are taken off a full board two free ones at
// a time (as a player could), and each such pair gets one face. Playing the pairs back in that
// order clears the board.
class BoardDealer {
 public:
  static constexpr int attempts = 200;
  static constexpr int maxSatsPerBitcoinTile = 3;

  struct Deal {
    std::vector<BoardTile> tiles;
    // Pair progress that clears the board: the order the pairs were taken off in.
    std::vector<int> clearingProgress;
  };

  // A full board on the layout, tiles in index order. Every bitcoin tile carries the same
  // satoshis, so any two of them pay the same when matched. Throws std::runtime_error when no
  // clearing order is found (a layout that cannot be cleared at all).
  static Deal deal(const BoardLayout& layout, DealRandom& random);
  // Board n of an account, as the backend deals it: from the backend's seed and the account's
  // secret one, so that a player cannot work out the next deal.
  static Deal dealForAccount(std::uint64_t backendSeed, std::uint64_t secretSeed, std::int64_t boardNumber,
                             const BoardLayout& layout);

  // The present tiles moved among the positions they hold, face pairs laid out so that they can
  // be cleared wherever those positions allow it; absent tiles stay as they are. Each tile keeps
  // its face and satoshis.
  static std::vector<BoardTile> reshuffle(std::vector<BoardTile> tiles, const std::vector<bool>& present,
                                          DealRandom& random);

 private:
  using PositionPairs = std::vector<std::pair<std::size_t, std::size_t>>;

  static std::optional<PositionPairs> clearingOrder(const std::vector<rules::TilePosition>& positions,
                                                    DealRandom& random);
  static std::optional<PositionPairs> findClearingOrder(const std::vector<rules::TilePosition>& positions,
                                                        DealRandom& random);
  static std::vector<int> pairFaces(std::size_t pairs, int bitcoinPairs, DealRandom& random);
};

}  // namespace server
