#pragma once

#include <cstdint>
#include <filesystem>

#include "Server/BoardLayout.h"

namespace server {

// The layouts boards are dealt on: "starter.json" for a player's first boards, then
// "turtle.json".
class LayoutLibrary {
 public:
  static constexpr int starterBoards = 2;

  // Throws std::runtime_error when a layout is missing or faulty.
  explicit LayoutLibrary(const std::filesystem::path& directory);

  // boardNumber counts the boards dealt to a player, from 1.
  const BoardLayout& layoutForBoard(std::int64_t boardNumber) const;

  const BoardLayout& starter() const { return starter_; }
  const BoardLayout& turtle() const { return turtle_; }

 private:
  BoardLayout starter_;
  BoardLayout turtle_;
};

}  // namespace server
