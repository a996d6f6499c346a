/*
 * Turns the server's board description into tiles and keeps two records of them: the flat cell
 * grid in tiles, which answers what fills a place, and tileList, which holds the tiles in play. A
 * description is read and checked in full first; then placeTiles instantiates each tile, lists it
 * and writes it into the cells it covers. Questions about free and trapped tiles go to the shared
 * rules, which look into the grid through cellFilled. Whatever moves or removes a tile must
 * therefore update its cells before refreshTileColours or the selection tests run.
 */
#include "Source/MahjongBoard.h"

#include <stdexcept>
#include <string>

#include "Engine/Core/Log.h"
#include "Shared/FreeTileRule.h"
#include "Source/JsonGetters.h"

namespace {

std::string elementError(std::size_t element, const std::string& reason) {
  return "board description element " + std::to_string(element) + ": " + reason;
}

MahjongBoard::TileDescription readElement(const engine::Json& element, std::size_t i,
                                          MahjongBoard::DescriptionUse use) {
  const bool readsFace = use == MahjongBoard::DescriptionUse::build;
  if (!element.is_object()) throw std::invalid_argument(elementError(i, "not a JSON object"));
  const JsonGetters getters;
  MahjongBoard::TileDescription tile;
  try {
    tile.x = getters.getJSONint(element, "x");
    tile.y = getters.getJSONint(element, "y");
    tile.layer = getters.getJSONint(element, "layer");
    if (readsFace) tile.imageID = getters.getJSONint(element, "imageID", tile.imageID);
    tile.index = getters.getJSONint(element, "index");
    tile.sats = getters.getJSONint(element, "sats");
  } catch (const JsonTypeError& error) {
    // JsonTypeError is a runtime_error, which the caller's handler for std::invalid_argument would
    // miss. Converting it here adds the element number and gets the failure logged.
    throw std::invalid_argument(elementError(i, error.what()));
  }
  if (!rules::tileFitsGrid({tile.layer, tile.x, tile.y})) {
    throw std::invalid_argument(elementError(i, "tile (layer " + std::to_string(tile.layer) + ", x " +
                                                    std::to_string(tile.x) + ", y " + std::to_string(tile.y) +
                                                    ") does not fit the grid"));
  }
  // getJSONint hands over the low 32 bits as signed, so a sent 4294967295 arrives as -1 and is
  // turned away here. A shuffle has not read the key and skips the test.
  if (readsFace && tile.imageID < 0) {
    throw std::invalid_argument(elementError(i, "negative face id " + std::to_string(tile.imageID)));
  }
  return tile;
}

}  // namespace

// The grid gets its full size at once, because tileAt and cellFilled index it without checking its
// length. The routine name must match the one beginBoardComplete starts.
MahjongBoard::MahjongBoard() : tiles(gridCellCount) {
  defineRoutine("boardComplete", &MahjongBoard::boardComplete);
}

void MahjongBoard::awake() { instance = this; }

std::vector<MahjongBoard::TileDescription> MahjongBoard::readBoardDescription(const engine::Json& boardData,
                                                                             DescriptionUse use) {
  std::vector<TileDescription> description;
  try {
    if (!boardData.is_array()) throw std::invalid_argument("board description is not a JSON array");
    // Tested before the reserve, so an oversized array is refused before memory is set aside or an
    // element is read.
    if (boardData.size() > static_cast<std::size_t>(gridCellCount)) {
      throw std::invalid_argument("board description of " + std::to_string(boardData.size()) +
                                  " tiles, more than the grid's " + std::to_string(gridCellCount) + " cells");
    }
    description.reserve(boardData.size());
    for (std::size_t i = 0; i < boardData.size(); ++i) description.push_back(readElement(boardData[i], i, use));
  } catch (const std::invalid_argument& error) {
    engine::Log::error(std::string("board description rejected, the board stays as it was: ") + error.what());
    throw;
  }
  return description;
}

// Adds to what is already on the board: nothing is cleared here, unlike refreshGame, which runs
// clearBoard before placing.
void MahjongBoard::refreshBoardTiles(const engine::Json& boardData) { placeTiles(readBoardDescription(boardData)); }

void MahjongBoard::placeTiles(const std::vector<TileDescription>& description) {
  satoshiRewardPotential = 0;
  long long sum = 0;
  for (std::size_t i = 0; i < description.size(); ++i) {
    const TileDescription& element = description[i];
    MahjongTile& mt = addTileToBoard(element.layer, element.x, element.y, element.imageID, element.index, element.sats);
    mt.gameObject().setName("MT_" + std::to_string(i));
    sum += element.sats;
  }
  // Satoshis are sent per tile but earned per pair, so the total is halved: four tiles of 5 give
  // 20 / 2 = 10. The sum runs in long long so that adding up the tiles does not overflow an int.
  satoshiRewardPotential = static_cast<int>(sum / 2);
}

MahjongTile& MahjongBoard::addTileToBoard(int layer, int xPos, int yPos, int id, int serverTileIndex, int satsValue) {
  engine::GameObject& object = tilePrefab.instantiate(tilePanel->gameObject());
  MahjongTile* mt = object.getComponent<MahjongTile>();
  if (!mt) throw std::logic_error("the tile template carries no MahjongTile");
  tileList.emplace_back(mt);
  mt->initialise(layer, xPos, yPos, id, serverTileIndex, satsValue);
  putTileIntoCells(*mt);
  return *mt;
}

// Writes the tile into the cells it covers, replacing what they held. cellOffset throws
// std::out_of_range for a cell outside the grid, so the position must have been checked
// beforehand.
void MahjongBoard::putTileIntoCells(MahjongTile& mt) {
  for (const rules::Cell& cell : rules::cellsOf({mt.layer, mt.x, mt.y})) {
    tiles.at(cellOffset(cell.layer, cell.x, cell.y)) = mt;
  }
}

// Empties the tile's cells without asking who holds them, so it must run while the tile still has
// the position it was placed at. The tile stays in tileList; callers take it out with
// removeFromTileList.
void MahjongBoard::removeTileFromBoard(const MahjongTile& mt) {
  for (const rules::Cell& cell : rules::cellsOf({mt.layer, mt.x, mt.y})) {
    if (rules::cellInGrid(cell)) tiles[cellOffset(cell.layer, cell.x, cell.y)] = nullptr;
  }
}

engine::Ref<MahjongTile> MahjongBoard::findMahjongTileByIndex(int index) const {
  for (const auto& mt : tileList) {
    if (mt && mt->serverTileIndex == index) return mt;
  }
  return nullptr;
}

// Layers are the outermost step, then columns, then rows: layer 0, x 2, y 3 gives 2 * gridRows +
// 3. The range test matters because an x or y past its end could otherwise land on a different,
// valid cell.
std::size_t MahjongBoard::cellOffset(int layer, int x, int y) {
  if (!rules::cellInGrid({layer, x, y})) {
    throw std::out_of_range("cell (layer " + std::to_string(layer) + ", x " + std::to_string(x) + ", y " +
                            std::to_string(y) + ") lies outside the grid");
  }
  return (static_cast<std::size_t>(layer) * rules::gridColumns + static_cast<std::size_t>(x)) * rules::gridRows +
         static_cast<std::size_t>(y);
}

engine::Ref<MahjongTile> MahjongBoard::tileAt(int layer, int x, int y) const {
  // Rule checks and blocker searches ask about neighbours beyond the edge, where cellOffset would
  // throw; those places count as empty.
  if (!rules::cellInGrid({layer, x, y})) return nullptr;
  return tiles[cellOffset(layer, x, y)];
}

bool MahjongBoard::cellFilled(int layer, int x, int y) const {
  return rules::cellInGrid({layer, x, y}) && static_cast<bool>(tiles[cellOffset(layer, x, y)]);
}

bool MahjongBoard::tileCanBeSelected(const MahjongTile& mt) const {
  return rules::isTileFree({mt.layer, mt.x, mt.y}, [this](int l, int x, int y) { return cellFilled(l, x, y); });
}

bool MahjongBoard::tileIsCompletelyTrappedUnderneathOtherTile(const MahjongTile& mt) const {
  return rules::isTileCompletelyTrapped({mt.layer, mt.x, mt.y},
                                        [this](int l, int x, int y) { return cellFilled(l, x, y); });
}

// Takes x and y before the layer, the reverse of tileAt. Answers 1 when a tile was there to
// wobble, otherwise 0.
int MahjongBoard::showBlockingTile(int x, int y, int layer) {
  const engine::Ref<MahjongTile> blocker = tileAt(layer, x, y);
  if (!blocker) return 0;
  blocker->playWobble(true);
  return 1;
}

// Works out the state of each listed tile afresh from the cells, since removing or moving one tile
// can free or block several others.
void MahjongBoard::refreshTileColours() {
  for (const auto& mt : tileList) {
    if (mt) mt->setEnabled(tileCanBeSelected(*mt));
  }
}

int MahjongBoard::selectableTilesCount() const {
  int count = 0;
  for (const auto& mt : tileList) {
    if (mt && tileCanBeSelected(*mt)) ++count;
  }
  return count;
}

std::shared_ptr<const engine::Sprite> MahjongBoard::getSpriteAtIndex(int index) const {
  return skin->getSpriteAtIndex(index);
}
