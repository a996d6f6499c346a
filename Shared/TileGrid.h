#pragma once

// A layered grid of cells, each holding the number of the tile that fills it or none.
// Placing a tile writes its four cells whatever they held; removing it empties its four
// cells whatever they hold (the client board behaves the same way). Cells outside the grid
// are never written and read as empty.

#include <array>
#include <cstddef>
#include <vector>

#include "Shared/BoardGeometry.h"

namespace rules {

class TileGrid {
 public:
  static constexpr int empty = -1;

  TileGrid() { cells_.fill(empty); }

  // Grids the present tiles of a list; tile numbers are list indices. Tiles that do not
  // fit the grid are left out.
  TileGrid(const std::vector<TilePosition>& tiles, const std::vector<bool>& present) : TileGrid() {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (i < present.size() && present[i] && tileFitsGrid(tiles[i])) place(tiles[i], static_cast<int>(i));
    }
  }

  void place(const TilePosition& tile, int occupant) {
    for (const Cell& cell : cellsOf(tile)) {
      if (cellInGrid(cell)) cells_[offset(cell)] = occupant;
    }
  }

  void remove(const TilePosition& tile) {
    for (const Cell& cell : cellsOf(tile)) {
      if (cellInGrid(cell)) cells_[offset(cell)] = empty;
    }
  }

  // The tile number filling a cell; `empty` for an empty cell or one outside the grid.
  int occupant(const Cell& cell) const { return cellInGrid(cell) ? cells_[offset(cell)] : empty; }

  bool filled(const Cell& cell) const { return occupant(cell) != empty; }
  bool filled(int layer, int x, int y) const { return filled(Cell{layer, x, y}); }

  void clear() { cells_.fill(empty); }

 private:
  static constexpr std::size_t offset(const Cell& cell) {
    return (static_cast<std::size_t>(cell.layer) * gridColumns + static_cast<std::size_t>(cell.x)) * gridRows +
           static_cast<std::size_t>(cell.y);
  }

  std::array<int, static_cast<std::size_t>(maxTileLayers) * gridColumns * gridRows> cells_{};
};

}  // namespace rules
