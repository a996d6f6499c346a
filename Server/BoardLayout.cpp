/*
 * Reads a board shape from JSON and refuses one that could not be dealt properly. load handles the
 * file and its syntax, and fromJson checks the content: first each tile by itself, then the tiles
 * against each other, then the bitcoin pairs against the tile count. The constructor is private
 * and checks nothing, so a layout gets its guarantees from passing through fromJson.
 */
#include "Server/BoardLayout.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "Shared/TileGrid.h"

namespace server {
namespace {

int readCoordinate(const Json& tile, const char* key) {
  const auto found = tile.find(key);
  // The limit of 1000 keeps the cast to int exact; whether the position really lies on the board
  // is decided afterwards by tileFitsGrid.
  if (found == tile.end() || found->type() != Json::value_t::number_unsigned || found->get<std::uint64_t>() > 1000) {
    throw std::invalid_argument(std::string("layout tile without a valid \"") + key + "\"");
  }
  return static_cast<int>(found->get<std::uint64_t>());
}

rules::TilePosition readPosition(const Json& tile) {
  if (!tile.is_object()) throw std::invalid_argument("layout tile is not an object");
  const rules::TilePosition position{readCoordinate(tile, "layer"), readCoordinate(tile, "x"), readCoordinate(tile, "y")};
  if (!rules::tileFitsGrid(position)) throw std::invalid_argument("layout tile outside the grid");
  return position;
}

// Each tile is tested against those placed before it and placed only afterwards, or it would
// collide with itself. Positions must already have passed tileFitsGrid.
void checkNoSharedCells(const std::vector<rules::TilePosition>& positions) {
  rules::TileGrid grid;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    for (const rules::Cell& cell : rules::cellsOf(positions[i])) {
      if (grid.filled(cell)) throw std::invalid_argument("layout tiles share a cell");
    }
    grid.place(positions[i], static_cast<int>(i));
  }
}

}  // namespace

BoardLayout::BoardLayout(std::string name, std::vector<rules::TilePosition> positions, int bitcoinPairs)
    : name_(std::move(name)), positions_(std::move(positions)), bitcoinPairs_(bitcoinPairs) {}

BoardLayout BoardLayout::fromJson(const Json& layout) {
  if (!layout.is_object()) throw std::invalid_argument("layout is not an object");
  const auto name = layout.find("name");
  if (name == layout.end() || !name->is_string() || name->get<std::string>().empty()) {
    throw std::invalid_argument("layout without a name");
  }
  const auto tiles = layout.find("tiles");
  // Tiles leave in pairs, so an odd count could not be cleared. Emptiness needs its own test
  // because 0 is even.
  if (tiles == layout.end() || !tiles->is_array() || tiles->empty() || tiles->size() % 2 != 0) {
    throw std::invalid_argument("layout needs an even, non-empty list of tiles");
  }
  std::vector<rules::TilePosition> positions;
  positions.reserve(tiles->size());
  for (const Json& tile : *tiles) positions.push_back(readPosition(tile));
  checkNoSharedCells(positions);

  const auto pairs = layout.find("bitcoinPairs");
  // A shape of 144 tiles allows 0 to 72 bitcoin pairs. BoardDealer::pairFaces starts from this
  // many faces without checking, so a larger number would give it more faces than pairs.
  if (pairs == layout.end() || pairs->type() != Json::value_t::number_unsigned ||
      pairs->get<std::uint64_t>() > positions.size() / 2) {
    throw std::invalid_argument("layout needs \"bitcoinPairs\" between 0 and the number of pairs");
  }
  return BoardLayout(name->get<std::string>(), std::move(positions), static_cast<int>(pairs->get<std::uint64_t>()));
}

BoardLayout BoardLayout::load(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) throw std::runtime_error("cannot read layout " + file.string());
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  const Json layout = Json::parse(stream, nullptr, false);
  if (layout.is_discarded()) throw std::runtime_error("layout " + file.string() + " is not JSON");
  try {
    return fromJson(layout);
  } catch (const std::invalid_argument& fault) {
    // Turns a content fault into the same exception type as an unreadable file and adds the path,
    // so callers of load handle one kind of error.
    throw std::runtime_error("layout " + file.string() + ": " + fault.what());
  }
}

}  // namespace server
