#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

struct DrawCommand;
class UIDrawList;

// What changed between two frames' draw lists: the commands of the old list that are gone and
// the commands of the new one that are new, by index. Commands common to both keep their order,
// so a pixel that no gone or new command covers shows the same in both frames. A command that
// merely moved in the drawing order counts as gone and new.
struct DrawListDiff {
  // Both in increasing order.
  std::vector<std::size_t> removed;
  std::vector<std::size_t> added;
  // More changed than maxEdits allows: redraw everything.
  bool everything = false;

  // Whether a command of the old list still shows as the one of the new list.
  using Same = std::function<bool(const DrawCommand&, const DrawCommand&)>;

  static DrawListDiff between(const UIDrawList& before, const UIDrawList& after, std::size_t maxEdits = 256);
  // The same with a looser idea of an unchanged command, asked only of commands that do not
  // look alike.
  static DrawListDiff between(const UIDrawList& before, const UIDrawList& after, const Same& alsoSame,
                              std::size_t maxEdits = 256);
  bool empty() const { return !everything && removed.empty() && added.empty(); }
};

}  // namespace engine
