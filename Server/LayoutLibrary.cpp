/*
 * Loads both layouts up front, so a faulty one fails construction; boards 1 and 2 get the starter,
 * later ones the turtle.
 */
#include "Server/LayoutLibrary.h"

namespace server {

LayoutLibrary::LayoutLibrary(const std::filesystem::path& directory)
    : starter_(BoardLayout::load(directory / "starter.json")), turtle_(BoardLayout::load(directory / "turtle.json")) {}

const BoardLayout& LayoutLibrary::layoutForBoard(std::int64_t boardNumber) const {
  return boardNumber <= starterBoards ? starter_ : turtle_;
}

}  // namespace server
