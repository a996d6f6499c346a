/*
 * Deals boards that can be cleared by playing the empty layout first: it removes random pairs of
 * free positions until none is left, then gives both positions of a pair the same face. A
 * reshuffle finds such an order again for the tiles still present and moves the tiles into it.
 * Randomness comes from the DealRandom passed along, so the order of the draws is part of the
 * result.
 */
#include "Server/BoardDealer.h"

#include <map>
#include <stdexcept>

#include "Shared/FreeTileRule.h"
#include "Shared/TileGrid.h"

namespace server {

// Picks pairs blindly and gives up when fewer than two tiles are free, as with two tiles stacked
// on each other.
std::optional<BoardDealer::PositionPairs> BoardDealer::clearingOrder(
    const std::vector<rules::TilePosition>& positions, DealRandom& random) {
  std::vector<bool> present(positions.size(), true);
  rules::TileGrid grid(positions, present);
  PositionPairs order;
  std::vector<std::size_t> freeTiles;
  for (std::size_t left = positions.size(); left >= 2; left -= 2) {
    freeTiles.clear();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      if (present[i] && rules::isTileFree(grid, positions[i])) freeTiles.push_back(i);
    }
    if (freeTiles.size() < 2) return std::nullopt;
    const std::size_t first = random.below(freeTiles.size());
    // Draws from one fewer and steps over the first pick: with 5 free tiles and first 2, the draws
    // 0 to 3 become 0, 1, 3 and 4.
    std::size_t second = random.below(freeTiles.size() - 1);
    if (second >= first) ++second;
    const std::pair<std::size_t, std::size_t> pair{freeTiles[first], freeTiles[second]};
    for (const std::size_t taken : {pair.first, pair.second}) {
      present[taken] = false;
      grid.remove(positions[taken]);
    }
    order.push_back(pair);
  }
  return order;
}

// One attempt can get stuck where another succeeds, so an empty result does not prove that the
// layout is unsolvable.
std::optional<BoardDealer::PositionPairs> BoardDealer::findClearingOrder(
    const std::vector<rules::TilePosition>& positions, DealRandom& random) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (auto order = clearingOrder(positions, random)) return order;
  }
  return std::nullopt;
}

// One face per pair. Plain faces are each used once before any repeats; bitcoinPairs must not
// exceed pairs.
std::vector<int> BoardDealer::pairFaces(std::size_t pairs, int bitcoinPairs, DealRandom& random) {
  std::vector<int> faces(static_cast<std::size_t>(bitcoinPairs), bitcoinFace);
  std::vector<int> plainFaces;
  for (int face = firstPlainFace; face <= lastPlainFace; ++face) plainFaces.push_back(face);
  while (faces.size() < pairs) {
    random.shuffle(plainFaces);
    for (const int face : plainFaces) {
      if (faces.size() == pairs) break;
      faces.push_back(face);
    }
  }
  random.shuffle(faces);
  return faces;
}

BoardDealer::Deal BoardDealer::deal(const BoardLayout& layout, DealRandom& random) {
  const std::vector<rules::TilePosition>& positions = layout.positions();
  const auto order = findClearingOrder(positions, random);
  if (!order) throw std::runtime_error("layout " + layout.name() + " cannot be cleared");
  const std::vector<int> faces = pairFaces(order->size(), layout.bitcoinPairs(), random);
  // Drawn once, so all bitcoin tiles of a board carry the same amount.
  const int bitcoinSats = 1 + static_cast<int>(random.below(maxSatsPerBitcoinTile));

  Deal deal;
  deal.tiles.resize(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) deal.tiles[i] = BoardTile{static_cast<int>(i), positions[i], 0, 0};
  for (std::size_t pair = 0; pair < order->size(); ++pair) {
    for (const std::size_t taken : {(*order)[pair].first, (*order)[pair].second}) {
      deal.tiles[taken].face = faces[pair];
      deal.tiles[taken].sats = faces[pair] == bitcoinFace ? bitcoinSats : 0;
      deal.clearingProgress.push_back(static_cast<int>(taken));
    }
  }
  return deal;
}

BoardDealer::Deal BoardDealer::dealForAccount(std::uint64_t backendSeed, std::uint64_t secretSeed,
                                              std::int64_t boardNumber, const BoardLayout& layout) {
  DealRandom random(backendSeed, RandomPurpose::deal, {secretSeed, static_cast<std::uint64_t>(boardNumber)});
  return deal(layout, random);
}

// Tiles that are not present keep their positions.
std::vector<BoardTile> BoardDealer::reshuffle(std::vector<BoardTile> tiles, const std::vector<bool>& present,
                                              DealRandom& random) {
  std::map<int, std::vector<std::size_t>> tilesByFace;
  std::vector<rules::TilePosition> positions;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!present[i]) continue;
    tilesByFace[tiles[i].face].push_back(i);
    positions.push_back(tiles[i].position);
  }
  std::vector<std::size_t> pairedTiles;
  std::vector<std::size_t> oddTiles;
  // A face with an odd count puts one tile aside. Tiles 0, 1 and 2 of one face and 3 of another
  // give the pairs (0, 1) and (2, 3), the last one mixed.
  for (auto& [face, group] : tilesByFace) {
    if (group.size() % 2 != 0) {
      oddTiles.push_back(group.back());
      group.pop_back();
    }
    pairedTiles.insert(pairedTiles.end(), group.begin(), group.end());
  }
  pairedTiles.insert(pairedTiles.end(), oddTiles.begin(), oddTiles.end());

  PositionPairs tilePairs;
  for (std::size_t i = 0; i + 1 < pairedTiles.size(); i += 2) tilePairs.emplace_back(pairedTiles[i], pairedTiles[i + 1]);
  random.shuffle(tilePairs);

  PositionPairs slots;
  if (auto order = findClearingOrder(positions, random)) {
    slots = std::move(*order);
  } else {
    // Without a clearing order the positions are paired at random, so the board may not be
    // clearable.
    std::vector<std::size_t> shuffled(positions.size());
    for (std::size_t i = 0; i < shuffled.size(); ++i) shuffled[i] = i;
    random.shuffle(shuffled);
    for (std::size_t i = 0; i + 1 < shuffled.size(); i += 2) slots.emplace_back(shuffled[i], shuffled[i + 1]);
  }
  // The pairs index tiles, while the slots index positions, which lists present tiles only.
  for (std::size_t pair = 0; pair < tilePairs.size(); ++pair) {
    tiles[tilePairs[pair].first].position = positions[slots[pair].first];
    tiles[tilePairs[pair].second].position = positions[slots[pair].second];
  }
  return tiles;
}

}  // namespace server
