#include "Server/BoardDescription.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace server {
namespace {

int readCount(const Json& element, const char* key) {
  const auto found = element.find(key);
  if (found == element.end() || found->type() != Json::value_t::number_unsigned ||
      found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    throw std::invalid_argument(std::string("board tile without a valid \"") + key + "\"");
  }
  return static_cast<int>(found->get<std::uint64_t>());
}

}  // namespace

Json toBoardDescription(const std::vector<BoardTile>& tiles) {
  Json description = Json::array();
  for (const BoardTile& tile : tiles) {
    description.push_back(Json{{"x", static_cast<std::uint64_t>(tile.position.x)},
                               {"y", static_cast<std::uint64_t>(tile.position.y)},
                               {"layer", static_cast<std::uint64_t>(tile.position.layer)},
                               {"imageID", static_cast<std::uint64_t>(tile.face)},
                               {"index", static_cast<std::uint64_t>(tile.index)},
                               {"sats", static_cast<std::uint64_t>(tile.sats)}});
  }
  return description;
}

std::vector<BoardTile> fromBoardDescription(const Json& description) {
  if (!description.is_array()) throw std::invalid_argument("board description is not an array");
  std::vector<BoardTile> tiles;
  tiles.reserve(description.size());
  for (const Json& element : description) {
    if (!element.is_object()) throw std::invalid_argument("board tile is not an object");
    BoardTile tile;
    tile.position = {readCount(element, "layer"), readCount(element, "x"), readCount(element, "y")};
    tile.face = readCount(element, "imageID");
    tile.index = readCount(element, "index");
    tile.sats = readCount(element, "sats");
    if (tile.index != static_cast<int>(tiles.size())) throw std::invalid_argument("board tiles out of index order");
    tiles.push_back(tile);
  }
  return tiles;
}

}  // namespace server
