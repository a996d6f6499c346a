#pragma once

class MahjongTile;

// Orders tiles for drawing: further right, further down and higher up come later, so that they
// are drawn over the tiles before them.
class MahjongTileComparer {
 public:
  // Negative, zero or positive as a sorts before, with or after b.
  static int Compare(const MahjongTile& a, const MahjongTile& b);
};
