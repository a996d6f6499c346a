#pragma once

#include "Shared/BoardGeometry.h"

namespace server {

// Face ids the backend deals (see Assets/Layouts/README.md for the faces they stand for).
inline constexpr int bitcoinFace = 0;
inline constexpr int firstPlainFace = 1;
inline constexpr int lastPlainFace = 34;

// One tile of a dealt board. `index` is the tile's identity towards the client; a board keeps
// its tiles in index order, so tile i of the list has index i.
struct BoardTile {
  int index = 0;
  rules::TilePosition position;
  int face = 0;
  int sats = 0;

  friend bool operator==(const BoardTile&, const BoardTile&) = default;
};

}  // namespace server
