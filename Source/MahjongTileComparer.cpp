/*
 * Sorts by the sum x + y + 4 * layer: (2, 1) on layer 1 gives 7 and follows (3, 3) on layer 0 with
 * 6.
 */
#include "Source/MahjongTileComparer.h"

#include "Source/MahjongTile.h"

namespace {

int drawKey(const MahjongTile& tile) { return tile.x + tile.y + 4 * tile.layer; }

}  // namespace

int MahjongTileComparer::Compare(const MahjongTile& a, const MahjongTile& b) {
  const int keyA = drawKey(a);
  const int keyB = drawKey(b);
  return keyA < keyB ? -1 : (keyA > keyB ? 1 : 0);
}
