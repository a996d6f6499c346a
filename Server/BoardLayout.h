#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Server/Json.h"
#include "Shared/BoardGeometry.h"

namespace server {

// The tile positions of one board shape and how many bitcoin pairs a deal on it carries.
// Loaded from a layout file (format in Assets/Layouts/README.md).
class BoardLayout {
 public:
  // Throws std::invalid_argument naming the fault: an odd or empty tile list, a position
  // outside the grid, two tiles sharing a cell, more bitcoin pairs than pairs.
  static BoardLayout fromJson(const Json& layout);
  // Throws std::runtime_error when the file cannot be read or parsed.
  static BoardLayout load(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  const std::vector<rules::TilePosition>& positions() const { return positions_; }
  int bitcoinPairs() const { return bitcoinPairs_; }

 private:
  BoardLayout(std::string name, std::vector<rules::TilePosition> positions, int bitcoinPairs);

  std::string name_;
  std::vector<rules::TilePosition> positions_;
  int bitcoinPairs_ = 0;
};

}  // namespace server
