#pragma once

// The free-tile rule, shared by the client board (which taps and hints with it) and the
// development backend (which replays a reported board with it before crediting anything).
//
// A tile at (L, x, y) is free when, in this order:
//   1. covered: on layers 0..3, any of the four cells directly above it is filled -> not free
//      (a tile on the top layer is never covered);
//   2. x <= 0 -> free (left edge);
//   3. x >= 37 -> free (no tile fits to its right in a 40-cell row);
//   4. otherwise free when both cells to its left, (x-1, y) and (x-1, y+1), are empty, or both
//      cells to its right, (x+2, y) and (x+2, y+1), are empty.
// Tiles on other layers never block sideways; a neighbour offset by half a tile that overlaps
// only one of the tile's two rows blocks that side all the same.
//
// Three ways in:
//   - isTileFree(tile, filled): `filled(layer, x, y)` answers whether a cell holds a tile; the
//     client board passes a lambda over its own grid of tile references;
//   - isTileFree(grid, tile) over a rules::TileGrid;
//   - isTileFree(tiles, present, index) over a plain list of positions with a present flag per
//     tile (builds a grid each call: fine for one query, use a TileGrid for many).

#include <concepts>
#include <cstddef>
#include <vector>

#include "Shared/BoardGeometry.h"
#include "Shared/TileGrid.h"

namespace rules {

template <typename CellFilled>
  requires std::predicate<CellFilled&, int, int, int>
bool isTileCovered(const TilePosition& tile, CellFilled&& filled) {
  if (tile.layer >= topLayer) return false;
  for (const Cell& cell : cellsAbove(tile)) {
    if (filled(cell.layer, cell.x, cell.y)) return true;
  }
  return false;
}

// All four cells above the tile are filled: tapping it shows no blocking feedback.
template <typename CellFilled>
  requires std::predicate<CellFilled&, int, int, int>
bool isTileCompletelyTrapped(const TilePosition& tile, CellFilled&& filled) {
  if (tile.layer >= topLayer) return false;
  for (const Cell& cell : cellsAbove(tile)) {
    if (!filled(cell.layer, cell.x, cell.y)) return false;
  }
  return true;
}

template <typename CellFilled>
  requires std::predicate<CellFilled&, int, int, int>
bool isTileFree(const TilePosition& tile, CellFilled&& filled) {
  if (isTileCovered(tile, filled)) return false;
  if (tile.x <= 0) return true;
  if (tile.x >= gridColumns - 3) return true;
  const auto beside = cellsBeside(tile);
  const auto empty = [&filled](const Cell& cell) { return !filled(cell.layer, cell.x, cell.y); };
  const bool leftOpen = empty(beside[0]) && empty(beside[1]);
  const bool rightOpen = empty(beside[2]) && empty(beside[3]);
  return leftOpen || rightOpen;
}

inline bool isTileFree(const TileGrid& grid, const TilePosition& tile) {
  return isTileFree(tile, [&grid](int layer, int x, int y) { return grid.filled(layer, x, y); });
}

inline bool isTileCompletelyTrapped(const TileGrid& grid, const TilePosition& tile) {
  return isTileCompletelyTrapped(tile, [&grid](int layer, int x, int y) { return grid.filled(layer, x, y); });
}

// `index` must name a tile of the list; whether that tile itself is present does not matter.
inline bool isTileFree(const std::vector<TilePosition>& tiles, const std::vector<bool>& present, std::size_t index) {
  return isTileFree(TileGrid(tiles, present), tiles.at(index));
}

}  // namespace rules
