#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace board_test {

struct TileEntry {
  int x = 0;
  int y = 0;
  int layer = 0;
  int imageID = 1;
  int index = 0;
  int sats = 0;
};

// A board description as the server writes it.
inline engine::Json description(const std::vector<TileEntry>& tiles) {
  engine::Json board = engine::Json::array();
  for (const TileEntry& tile : tiles) {
    // The server writes every number unsigned.
    const auto number = [](int value) { return static_cast<unsigned>(value); };
    board.push_back({{"x", number(tile.x)}, {"y", number(tile.y)}, {"layer", number(tile.layer)},
                     {"imageID", number(tile.imageID)}, {"index", number(tile.index)}, {"sats", number(tile.sats)}});
  }
  return board;
}

// The smallest board that can be won: two free tiles of one face side by side, indices 0 and 1.
inline engine::Json twoTileBoard(int satsEach = 3, int face = 0) {
  return description({{0, 0, 0, face, 0, satsEach}, {2, 0, 0, face, 1, satsEach}});
}

// The same board as text, for the replies a test writes by hand.
inline std::string twoTileBoardText(int satsEach = 3, int face = 0) { return twoTileBoard(satsEach, face).dump(); }

}  // namespace board_test
