#pragma once

#include <cstddef>
#include <vector>

#include "Server/BoardTile.h"
#include "Shared/TileGrid.h"

namespace server {

// Plays reported matches against a stored board with the free-tile rule. The board is never
// taken from the client: only indices come from it.
class BoardReplay {
 public:
  // `tiles` in index order (tile i has index i); all present at first. The replay keeps a
  // reference: the tiles must outlive it.
  explicit BoardReplay(const std::vector<BoardTile>& tiles);

  // Takes off tiles matched before, already checked when they were reported (a shuffle
  // checkpoint). Indices that name no present tile are ignored.
  void takeOff(const std::vector<int>& indices);

  // Matches two tiles when both are present and different, have equal faces and are free
  // before either is taken off. Otherwise returns false and changes nothing.
  bool match(int first, int second);

  // Plays progress[from..] pair by pair; false at the first pair that does not match (and at an
  // odd count), with the pairs before it applied.
  bool play(const std::vector<int>& progress, std::size_t from);

  bool cleared() const { return remaining_ == 0; }
  std::size_t remaining() const { return remaining_; }
  const std::vector<bool>& present() const { return present_; }

 private:
  bool isPresent(int index) const;
  void remove(int index);

  const std::vector<BoardTile>& tiles_;
  rules::TileGrid grid_;
  std::vector<bool> present_;
  std::size_t remaining_ = 0;
};

// Satoshis a cleared board pays: half the sats of its bitcoin tiles (both tiles of a pair carry
// them, the pair pays once).
int boardSatoshis(const std::vector<BoardTile>& tiles);

}  // namespace server
