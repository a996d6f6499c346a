#pragma once

// Board coordinates shared by the client board and the development backend.
//
// A tile position is (layer, x, y) in cells: a cell is half a tile wide and half a tile high,
// so a tile at (layer, x, y) fills the four cells (x, y), (x+1, y), (x, y+1), (x+1, y+1) of its
// layer, and neighbours may sit half a tile apart. Layer 0 is the bottom, 4 the top.

#include <array>

namespace rules {

inline constexpr int maxTileLayers = 5;
inline constexpr int maxTileWidth = 20;
inline constexpr int maxTileHeight = 20;
inline constexpr int gridColumns = 2 * maxTileWidth;
inline constexpr int gridRows = 2 * maxTileHeight;
inline constexpr int topLayer = maxTileLayers - 1;

struct TilePosition {
  int layer = 0;
  int x = 0;
  int y = 0;

  friend bool operator==(const TilePosition&, const TilePosition&) = default;
};

struct Cell {
  int layer = 0;
  int x = 0;
  int y = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr bool cellInGrid(const Cell& cell) {
  return cell.layer >= 0 && cell.layer < maxTileLayers && cell.x >= 0 && cell.x < gridColumns &&
         cell.y >= 0 && cell.y < gridRows;
}

// Whether all four cells of a tile at this position lie in the grid.
inline constexpr bool tileFitsGrid(const TilePosition& tile) {
  return tile.layer >= 0 && tile.layer < maxTileLayers && tile.x >= 0 && tile.x <= gridColumns - 2 &&
         tile.y >= 0 && tile.y <= gridRows - 2;
}

// The four cells a tile fills, in the order the board fills them.
inline constexpr std::array<Cell, 4> cellsOf(const TilePosition& tile) {
  return {Cell{tile.layer, tile.x, tile.y}, Cell{tile.layer, tile.x + 1, tile.y},
          Cell{tile.layer, tile.x, tile.y + 1}, Cell{tile.layer, tile.x + 1, tile.y + 1}};
}

// The four cells directly above a tile (on the next layer up).
inline constexpr std::array<Cell, 4> cellsAbove(const TilePosition& tile) {
  return cellsOf(TilePosition{tile.layer + 1, tile.x, tile.y});
}

// The four cells beside a tile on its own layer: the two to its left, then the two to its right.
inline constexpr std::array<Cell, 4> cellsBeside(const TilePosition& tile) {
  return {Cell{tile.layer, tile.x - 1, tile.y}, Cell{tile.layer, tile.x - 1, tile.y + 1},
          Cell{tile.layer, tile.x + 2, tile.y}, Cell{tile.layer, tile.x + 2, tile.y + 1}};
}

}  // namespace rules
