/*
 * Converts a board's tiles to and from the JSON description, with one writer building a Json value
 * and another writing text directly. Both writers must keep the same keys, key order and unsigned
 * numbers, because they describe the same board in two forms. The reader is strict and rebuilds
 * the list so that a tile's place equals its index, which the replay and the dealer depend on.
 */
#include "Server/BoardDescription.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace server {
namespace {

// Accepts just the unsigned integer type, so -1, 3.0 and "3" are refused, as is a missing key. The
// bound is checked on the 64-bit value before the cast, which could otherwise change a large
// number.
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
  // Built member by member: an initializer list would first build a two-element array per key.
  Json description = Json::array();
  auto& elements = description.get_ref<Json::array_t&>();
  elements.reserve(tiles.size());
  for (const BoardTile& tile : tiles) {
    Json& element = elements.emplace_back(Json::object());
    auto& members = element.get_ref<Json::object_t&>();
    // Room for the six members below; raise it when adding a key.
    members.reserve(6);
    members.emplace_back("x", static_cast<std::uint64_t>(tile.position.x));
    members.emplace_back("y", static_cast<std::uint64_t>(tile.position.y));
    members.emplace_back("layer", static_cast<std::uint64_t>(tile.position.layer));
    members.emplace_back("imageID", static_cast<std::uint64_t>(tile.face));
    members.emplace_back("index", static_cast<std::uint64_t>(tile.index));
    members.emplace_back("sats", static_cast<std::uint64_t>(tile.sats));
  }
  return description;
}

std::string boardDescriptionText(const std::vector<BoardTile>& tiles) {
  // Keys and punctuation take 49 bytes per tile, comma included, which leaves 15 for the digits of
  // six numbers. This is only a reservation: longer numbers make the string grow.
  constexpr std::size_t bytesPerTile = 64;
  std::string text = "[";
  text.reserve(tiles.size() * bytesPerTile + 2);
  const auto member = [&text](const char* key, int value) {
    // A 64-bit unsigned number has at most 20 digits, so to_chars has enough room and its error
    // code need not be read.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(value)).ptr;
    text += key;
    text.append(digits, end);
  };
  for (const BoardTile& tile : tiles) {
    // A size of 1 means only the opening bracket is there, so the first tile gets no comma.
    if (text.size() > 1) text += ',';
    member("{\"x\":", tile.position.x);
    member(",\"y\":", tile.position.y);
    member(",\"layer\":", tile.position.layer);
    member(",\"imageID\":", tile.face);
    member(",\"index\":", tile.index);
    member(",\"sats\":", tile.sats);
    text += '}';
  }
  text += ']';
  return text;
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
    // The number of tiles read so far is the index the next one must have, which rules out gaps,
    // duplicates and reordering in one comparison.
    if (tile.index != static_cast<int>(tiles.size())) throw std::invalid_argument("board tiles out of index order");
    tiles.push_back(tile);
  }
  return tiles;
}

}  // namespace server
