#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Server/BoardTile.h"
#include "Server/Json.h"
#include "Shared/FreeTileRule.h"
#include "Shared/TileGrid.h"

namespace servertest {

inline std::filesystem::path layoutsFolder() { return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts"; }

// Clears a board by search, independently of how it was dealt. It searches over which tiles
// are paired with which, not over move orders: once the partner of every tile is fixed, taking
// off any pair whose tiles are both free never spoils the rest (taking tiles off only frees
// others), so fixed pairs are played greedily, and so is a face whose open tiles are all free.
// When nothing can go, it fixes the partner of one free tile (one with a free partner and the
// fewest choices first), trying each same-face tile that does not lie (transitively) under it
// and that keeps the fixed pairs in some order. Searches are heavy-tailed, so it runs many short
// attempts that break ties differently, with a budget that doubles every hundred attempts and
// dead positions remembered across attempts. Returns the pair progress, or nothing.
class BoardSolver {
 public:
  static constexpr std::size_t maxTiles = 256;

  explicit BoardSolver(const std::vector<server::BoardTile>& tiles) : tiles_(tiles) {
    std::map<int, int> faces;
    for (const auto& tile : tiles) {
      positions_.push_back(tile.position);
      faceOf_.push_back(faces.try_emplace(tile.face, static_cast<int>(faces.size())).first->second);
    }
    faceCount_ = faces.size();
    computeUnder();
  }

  // giveUp, asked before each attempt, ends a search nobody waits for any more.
  std::optional<std::vector<int>> solve(const std::vector<bool>& present, const std::function<bool()>& giveUp = {}) {
    for (std::uint64_t attempt = 0; attempt < attempts && !(giveUp && giveUp()); ++attempt) {
      State state{{}, present, std::vector<int>(tiles_.size(), none), {}};
      for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (present[i]) place(state.cells, positions_[i]);
      }
      attemptNodes_ = 0;
      attemptBudget_ = firstBudget << (attempt / 100);
      attempt_ = attempt;
      if (search(std::move(state))) return solution_;
    }
    return std::nullopt;
  }

  std::optional<std::vector<int>> solve(const std::function<bool()>& giveUp = {}) {
    return solve(std::vector<bool>(tiles_.size(), true), giveUp);
  }

 private:
  static constexpr int none = -1;
  static constexpr std::uint64_t attempts = 1000;
  static constexpr long firstBudget = 100;
  using TileSet = std::bitset<maxTiles>;
  using CellSet = std::bitset<static_cast<std::size_t>(rules::maxTileLayers) * rules::gridColumns * rules::gridRows>;

  struct State {
    CellSet cells;
    std::vector<bool> present;
    std::vector<int> partner;
    std::vector<int> progress;
  };

  static std::size_t offset(int layer, int x, int y) {
    return (static_cast<std::size_t>(layer) * rules::gridColumns + static_cast<std::size_t>(x)) * rules::gridRows +
           static_cast<std::size_t>(y);
  }

  static void place(CellSet& cells, const rules::TilePosition& tile) {
    for (const rules::Cell& cell : rules::cellsOf(tile)) cells.set(offset(cell.layer, cell.x, cell.y));
  }

  static void remove(CellSet& cells, const rules::TilePosition& tile) {
    for (const rules::Cell& cell : rules::cellsOf(tile)) cells.reset(offset(cell.layer, cell.x, cell.y));
  }

  bool isFree(const State& state, std::size_t tile) const {
    return rules::isTileFree(positions_[tile], [&state](int layer, int x, int y) {
      return rules::cellInGrid(rules::Cell{layer, x, y}) && state.cells.test(offset(layer, x, y));
    });
  }

  static bool overlaps(const rules::TilePosition& a, const rules::TilePosition& b) {
    return a.x - b.x <= 1 && b.x - a.x <= 1 && a.y - b.y <= 1 && b.y - a.y <= 1;
  }

  // under_[i]: the tiles that lie under tile i, directly or through others, and so can only
  // leave after it.
  void computeUnder() {
    const std::size_t n = tiles_.size();
    under_.assign(n, TileSet());
    std::vector<std::size_t> bottomUp(n);
    for (std::size_t i = 0; i < n; ++i) bottomUp[i] = i;
    std::sort(bottomUp.begin(), bottomUp.end(),
              [this](std::size_t a, std::size_t b) { return positions_[a].layer < positions_[b].layer; });
    for (const std::size_t i : bottomUp) {
      for (std::size_t j = 0; j < n; ++j) {
        if (positions_[j].layer == positions_[i].layer - 1 && overlaps(positions_[i], positions_[j])) {
          under_[i].set(j);
          under_[i] |= under_[j];
        }
      }
    }
  }

  bool canPair(std::size_t a, std::size_t b) const {
    return a != b && faceOf_[a] == faceOf_[b] && !under_[a].test(b) && !under_[b].test(a);
  }

  // Fixed pairs leave together, so a pair lying over another must go first; a cycle of such
  // pairs can never be played (Kahn's algorithm finds one).
  bool pairsCanBeOrdered(const State& state) const {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      const int partner = state.partner[i];
      if (state.present[i] && partner != none && static_cast<std::size_t>(partner) > i) {
        pairs.emplace_back(i, static_cast<std::size_t>(partner));
      }
    }
    const std::size_t n = pairs.size();
    std::vector<std::vector<std::size_t>> over(n);
    std::vector<std::size_t> pairsOver(n, 0);
    for (std::size_t p = 0; p < n; ++p) {
      const TileSet below = under_[pairs[p].first] | under_[pairs[p].second];
      for (std::size_t q = 0; q < n; ++q) {
        if (p != q && (below.test(pairs[q].first) || below.test(pairs[q].second))) {
          over[p].push_back(q);
          ++pairsOver[q];
        }
      }
    }
    std::vector<std::size_t> ready;
    for (std::size_t q = 0; q < n; ++q) {
      if (pairsOver[q] == 0) ready.push_back(q);
    }
    std::size_t ordered = 0;
    while (!ready.empty()) {
      const std::size_t p = ready.back();
      ready.pop_back();
      ++ordered;
      for (const std::size_t q : over[p]) {
        if (--pairsOver[q] == 0) ready.push_back(q);
      }
    }
    return ordered == n;
  }

  void take(State& state, std::size_t a, std::size_t b) const {
    for (const std::size_t i : {a, b}) {
      state.present[i] = false;
      remove(state.cells, positions_[i]);
      state.progress.push_back(tiles_[i].index);
    }
  }

  void playForced(State& state) const {
    std::vector<std::vector<std::size_t>> openByFace(faceCount_);
    std::vector<bool> faceAllFree(faceCount_);
    for (bool moved = true; moved;) {
      moved = false;
      for (auto& open : openByFace) open.clear();
      faceAllFree.assign(faceCount_, true);
      for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (!state.present[i]) continue;
        const int partner = state.partner[i];
        if (partner == none) {
          const auto face = static_cast<std::size_t>(faceOf_[i]);
          openByFace[face].push_back(i);
          faceAllFree[face] = faceAllFree[face] && isFree(state, i);
        } else if (static_cast<std::size_t>(partner) > i && isFree(state, i) &&
                   isFree(state, static_cast<std::size_t>(partner))) {
          take(state, i, static_cast<std::size_t>(partner));
          moved = true;
        }
      }
      for (std::size_t face = 0; face < faceCount_; ++face) {
        const std::vector<std::size_t>& open = openByFace[face];
        if (open.empty() || !faceAllFree[face] || open.size() % 2 != 0) continue;
        for (std::size_t k = 0; k < open.size(); k += 2) take(state, open[k], open[k + 1]);
        moved = true;
      }
    }
  }

  // Pairs a with b; when that leaves two open tiles of the face, they are paired as well.
  void commit(State& state, std::size_t a, std::size_t b) const {
    state.partner[a] = static_cast<int>(b);
    state.partner[b] = static_cast<int>(a);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      if (state.present[i] && state.partner[i] == none && faceOf_[i] == faceOf_[a]) open.push_back(i);
    }
    if (open.size() == 2) {
      state.partner[open[0]] = static_cast<int>(open[1]);
      state.partner[open[1]] = static_cast<int>(open[0]);
    }
  }

  // An order of tiles that changes from attempt to attempt; the first attempt keeps index order.
  bool prefers(std::size_t a, std::size_t b) const { return attempt_ == 0 ? a < b : scramble(a) < scramble(b); }

  std::uint64_t scramble(std::size_t tile) const {
    std::uint64_t h = (tile + 1) * 0x9e3779b97f4a7c15ULL ^ attempt_ * 0xc2b2ae3d27d4eb4fULL;
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
  }

  // The present tiles and their partners.
  std::string stateKey(const State& state) const {
    std::string key;
    key.reserve(tiles_.size());
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      key.push_back(!state.present[i] ? '\xff' : static_cast<char>(state.partner[i] == none ? 0xfe : state.partner[i]));
    }
    return key;
  }

  bool search(State state) {
    if (++attemptNodes_ > attemptBudget_) return false;
    playForced(state);
    if (std::none_of(state.present.begin(), state.present.end(), [](bool present) { return present; })) {
      solution_ = state.progress;
      return true;
    }
    const std::string key = stateKey(state);
    if (dead_.contains(key)) return false;
    const bool found = branch(state);
    if (!found && attemptNodes_ <= attemptBudget_) dead_.insert(key);
    return found;
  }

  bool branch(const State& state) {
    std::vector<bool> free(tiles_.size(), false);
    std::vector<std::vector<std::size_t>> openByFace(faceCount_);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      if (!state.present[i]) continue;
      free[i] = isFree(state, i);
      if (state.partner[i] == none) openByFace[static_cast<std::size_t>(faceOf_[i])].push_back(i);
    }
    std::optional<std::size_t> chosen;
    std::vector<std::size_t> chosenPartners;
    bool chosenProgresses = false;
    for (const std::vector<std::size_t>& open : openByFace) {
      for (const std::size_t a : open) {
        if (!free[a]) continue;
        std::vector<std::size_t> partners;
        bool progresses = false;
        for (const std::size_t b : open) {
          if (!canPair(a, b)) continue;
          partners.push_back(b);
          progresses = progresses || free[b];
        }
        if (partners.empty()) return false;
        const bool better = progresses != chosenProgresses ? progresses
                            : partners.size() != chosenPartners.size() ? partners.size() < chosenPartners.size()
                                                                         : prefers(a, *chosen);
        if (!chosen || better) {
          chosen = a;
          chosenPartners = std::move(partners);
          chosenProgresses = progresses;
        }
      }
    }
    // No two free tiles can ever be paired: nothing will move again.
    if (!chosen || !chosenProgresses) return false;
    std::sort(chosenPartners.begin(), chosenPartners.end(),
              [&](std::size_t x, std::size_t y) { return free[x] != free[y] ? bool(free[x]) : prefers(x, y); });
    for (const std::size_t b : chosenPartners) {
      State next = state;
      commit(next, *chosen, b);
      if (!pairsCanBeOrdered(next)) continue;
      if (search(std::move(next))) return true;
      if (attemptNodes_ > attemptBudget_) return false;
    }
    return false;
  }

  const std::vector<server::BoardTile>& tiles_;
  std::vector<rules::TilePosition> positions_;
  std::vector<int> faceOf_;
  std::size_t faceCount_ = 0;
  std::vector<TileSet> under_;
  std::vector<int> solution_;
  std::unordered_set<std::string> dead_;
  long attemptNodes_ = 0;
  long attemptBudget_ = firstBudget;
  std::uint64_t attempt_ = 0;
};

// Whether a JSON value holds a signed integer anywhere: the client reads only unsigned ones.
inline bool holdsSignedInteger(const server::Json& value) {
  if (value.type() == server::Json::value_t::number_integer) return true;
  if (!value.is_structured()) return false;
  for (const auto& element : value) {
    if (holdsSignedInteger(element)) return true;
  }
  return false;
}

inline server::Json progressJson(const std::vector<int>& progress) {
  server::Json array = server::Json::array();
  for (const int index : progress) array.push_back(index);
  return array;
}

}  // namespace servertest
