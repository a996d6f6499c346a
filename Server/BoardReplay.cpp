/*
 * Tracks which tiles of a stored board are left while matches are played on it. The grid answers
 * whether a tile is free, present_ whether an index may still be used, and remaining_ whether the
 * board is cleared; remove changes the three together so they stay in step. Callers take off the
 * checkpointed tiles first and then play the rest.
 */
#include "Server/BoardReplay.h"

#include "Shared/FreeTileRule.h"

namespace server {

BoardReplay::BoardReplay(const std::vector<BoardTile>& tiles)
    : tiles_(tiles), present_(tiles.size(), true), remaining_(tiles.size()) {
  for (const BoardTile& tile : tiles_) grid_.place(tile.position, tile.index);
}

void BoardReplay::takeOff(const std::vector<int>& indices) {
  for (const int index : indices) {
    // Skipping absent tiles also makes a repeated index harmless: remaining_ drops once per tile.
    if (isPresent(index)) remove(index);
  }
}

bool BoardReplay::match(int first, int second) {
  if (first == second || !isPresent(first) || !isPresent(second)) return false;
  const BoardTile& a = tiles_[static_cast<std::size_t>(first)];
  const BoardTile& b = tiles_[static_cast<std::size_t>(second)];
  if (a.face != b.face) return false;
  if (!rules::isTileFree(grid_, a.position) || !rules::isTileFree(grid_, b.position)) return false;
  remove(first);
  remove(second);
  return true;
}

bool BoardReplay::play(const std::vector<int>& progress, std::size_t from) {
  // The first test must come first: sizes are unsigned, so subtracting a larger from would wrap
  // round.
  if (from > progress.size() || (progress.size() - from) % 2 != 0) return false;
  for (std::size_t i = from; i < progress.size(); i += 2) {
    if (!match(progress[i], progress[i + 1])) return false;
  }
  return true;
}

bool BoardReplay::isPresent(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < present_.size() && present_[static_cast<std::size_t>(index)];
}

void BoardReplay::remove(int index) {
  const auto slot = static_cast<std::size_t>(index);
  present_[slot] = false;
  grid_.remove(tiles_[slot].position);
  --remaining_;
}

int boardSatoshis(const std::vector<BoardTile>& tiles) {
  int sats = 0;
  for (const BoardTile& tile : tiles) {
    if (tile.face == bitcoinFace) sats += tile.sats;
  }
  // Two bitcoin pairs at 3 sats are four tiles holding 12, which pays 6.
  return sats / 2;
}

}  // namespace server
