#pragma once

#include <string>
#include <vector>

#include "Server/BoardTile.h"
#include "Server/Json.h"

namespace server {

// The board description the client builds from: an array of
// {"x", "y", "layer", "imageID", "index", "sats"}, every number unsigned.
Json toBoardDescription(const std::vector<BoardTile>& tiles);
// The same description as compact JSON text, written directly: a commit waits for it.
std::string boardDescriptionText(const std::vector<BoardTile>& tiles);

// Reads a description this backend wrote (as stored); throws std::invalid_argument on anything
// else.
std::vector<BoardTile> fromBoardDescription(const Json& description);

}  // namespace server
