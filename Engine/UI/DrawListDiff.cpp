/*
 * Finds which commands differ between two frames. between first strips the common start and end,
 * which leaves little or nothing to search when few commands changed, then shortestEdit looks for
 * the fewest removals and additions in the middle. If that needs more than maxEdits, or the canvas
 * size changed, the result is everything with both lists empty, so callers must test that flag
 * before reading the indices.
 */
#include "Engine/UI/DrawListDiff.h"

#include <algorithm>
#include <cstdint>

#include "Engine/UI/UIDrawList.h"

namespace engine {
namespace {

using Commands = std::vector<DrawCommand>;
using Same = DrawListDiff::Same;

// The shortest edit script between a[from..] and b[from..] (Myers' greedy algorithm), as the
// indices of a that go and of b that come; false when it needs more than maxEdits edits.
template <class Equal>
bool shortestEdit(const Commands& a, const Commands& b, std::size_t aEnd, std::size_t bEnd, std::size_t from,
                  std::size_t maxEdits, const Equal& equal, DrawListDiff& diff) {
  const auto n = static_cast<std::int64_t>(aEnd - from);
  const auto m = static_cast<std::int64_t>(bEnd - from);
  // n + m edits always suffice, by removing all of a and adding all of b, so the search fails only
  // when maxEdits is smaller than that.
  const auto limit = static_cast<std::int64_t>(std::min<std::size_t>(maxEdits, static_cast<std::size_t>(n + m)));
  const std::int64_t offset = limit + 1;
  // Holds the furthest x reached on each diagonal k = x - y. k runs from -limit to limit and its
  // neighbours are read too, hence one spare slot at either end and the offset for negative k.
  std::vector<std::int64_t> furthest(static_cast<std::size_t>(2 * limit + 3), 0);
  std::vector<std::vector<std::int64_t>> trace;
  const auto same = [&](std::int64_t x, std::int64_t y) { return equal(a[from + x], b[from + y]); };
  const auto at = [&](const std::vector<std::int64_t>& v, std::int64_t k) -> std::int64_t { return v[k + offset]; };
  for (std::int64_t d = 0; d <= limit; ++d) {
    // Saves the state before round d, which the walk back needs to tell where each step came from.
    // Memory grows with the square of the edits: at a limit of 256, up to 257 copies of 515
    // entries.
    trace.push_back(furthest);
    for (std::int64_t k = -d; k <= d; k += 2) {
      // Takes the neighbour that got further: from k + 1 a step down keeps x and adds a command of
      // b, from k - 1 a step right removes one of a. The edge diagonals have only one neighbour to
      // come from.
      std::int64_t x = (k == -d || (k != d && at(furthest, k - 1) < at(furthest, k + 1))) ? at(furthest, k + 1)
                                                                                       : at(furthest, k - 1) + 1;
      std::int64_t y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      furthest[k + offset] = x;
      if (x < n || y < m) continue;
      // Walk back through the trace, recording each step off the diagonal.
      std::int64_t backX = n;
      std::int64_t backY = m;
      for (std::int64_t step = d; step > 0; --step) {
        const std::vector<std::int64_t>& before = trace[step];
        const std::int64_t kk = backX - backY;
        // Must repeat the choice made on the way forward, or the walk would leave the path that
        // was found. For one old command and no new one, step 1 is on diagonal 1, so it goes right
        // and records index 0 as removed.
        const bool down = kk == -step || (kk != step && at(before, kk - 1) < at(before, kk + 1));
        const std::int64_t previousK = down ? kk + 1 : kk - 1;
        const std::int64_t previousX = at(before, previousK);
        const std::int64_t previousY = previousX - previousK;
        if (down) {
          diff.added.push_back(from + static_cast<std::size_t>(previousY));
        } else {
          diff.removed.push_back(from + static_cast<std::size_t>(previousX));
        }
        backX = previousX;
        backY = previousY;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

DrawListDiff DrawListDiff::between(const UIDrawList& before, const UIDrawList& after, std::size_t maxEdits) {
  // The predicate that always refuses leaves looksLike as the only test.
  return between(before, after, [](const DrawCommand&, const DrawCommand&) { return false; }, maxEdits);
}

DrawListDiff DrawListDiff::between(const UIDrawList& before, const UIDrawList& after, const Same& alsoSame,
                                   std::size_t maxEdits) {
  // Asked of every command of a frame at rest: no call through a std::function on the way.
  const auto same = [&alsoSame](const DrawCommand& a, const DrawCommand& b) { return a.looksLike(b) || alsoSame(a, b); };
  DrawListDiff diff;
  const Commands& a = before.commands();
  const Commands& b = after.commands();
  if (before.canvasSize() != after.canvasSize()) {
    // Coordinates on canvases of different sizes cannot be compared, so no indices are worked out.
    diff.everything = true;
    return diff;
  }
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && same(a[prefix], b[prefix])) ++prefix;
  // The ends stop at prefix so that no command is matched twice: for [A] against [A, A] the prefix
  // takes the first A and index 1 remains as added.
  std::size_t aEnd = a.size();
  std::size_t bEnd = b.size();
  while (aEnd > prefix && bEnd > prefix && same(a[aEnd - 1], b[bEnd - 1])) --aEnd, --bEnd;
  if (!shortestEdit(a, b, aEnd, bEnd, prefix, maxEdits, same, diff)) {
    diff = DrawListDiff{};
    diff.everything = true;
  }
  // The walk back found them last first.
  std::reverse(diff.removed.begin(), diff.removed.end());
  std::reverse(diff.added.begin(), diff.added.end());
  return diff;
}

}  // namespace engine
