#pragma once

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "Server/BoardTile.h"
#include "Server/Json.h"
#include "Shared/FreeTileRule.h"
#include "Shared/TileGrid.h"

namespace servertest {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("mahjong-server-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path layoutsFolder() { return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts"; }

// Clears a board by search, independently of how it was dealt. It searches over which tiles
// are paired with which, not over move orders: once the partner of every tile is fixed, taking
// off any pair whose tiles are both free never spoils the rest (taking tiles off only frees
// others), so committed pairs are played greedily. When no committed pair can go, it fixes the
// partner of one free tile, trying each same-face tile that does not lie (transitively) under
// it, fewest choices first. Returns the pair progress, or nothing when the board cannot be
// cleared.
class BoardSolver {
 public:
  static constexpr std::size_t maxTiles = 256;

  explicit BoardSolver(const std::vector<server::BoardTile>& tiles) : tiles_(tiles) {
    for (const auto& tile : tiles) positions_.push_back(tile.position);
    computeUnder();
  }

  // Search trees here are heavy-tailed: many short attempts that break ties differently beat
  // one long one. The budget doubles every hundred attempts, so a hard board still gets a long
  // search in the end.
  std::optional<std::vector<int>> solve(const std::vector<bool>& present) {
    for (std::uint64_t attempt = 0; attempt < attempts; ++attempt) {
      State state{present, std::vector<int>(tiles_.size(), none), {}};
      attemptNodes_ = 0;
      attemptBudget_ = firstBudget << (attempt / 100);
      attempt_ = attempt;
      if (search(std::move(state))) return solution_;
    }
    return std::nullopt;
  }

  std::optional<std::vector<int>> solve() { return solve(std::vector<bool>(tiles_.size(), true)); }

  long nodes() const { return nodes_; }

 private:
  static constexpr int none = -1;
  static constexpr std::uint64_t attempts = 1000;
  static constexpr long firstBudget = 100;
  using TileSet = std::bitset<maxTiles>;

  struct State {
    std::vector<bool> present;
    std::vector<int> partner;
    std::vector<int> progress;
  };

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
    return a != b && tiles_[a].face == tiles_[b].face && !under_[a].test(b) && !under_[b].test(a);
  }

  // Committed pairs leave together, so a pair lying over another must go first; a cycle of
  // such pairs can never be played.
  bool pairsCanBeOrdered(const State& state) const {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      const int partner = state.partner[i];
      if (state.present[i] && partner != none && static_cast<std::size_t>(partner) > i) {
        pairs.emplace_back(i, static_cast<std::size_t>(partner));
      }
    }
    const std::size_t n = pairs.size();
    std::vector<TileSet> members(n);
    std::vector<TileSet> below(n);
    for (std::size_t p = 0; p < n; ++p) {
      members[p].set(pairs[p].first).set(pairs[p].second);
      below[p] = under_[pairs[p].first] | under_[pairs[p].second];
    }
    // Kahn's algorithm over "lies over" between pairs.
    std::vector<std::vector<std::size_t>> over(n);
    std::vector<std::size_t> pairsOver(n, 0);
    for (std::size_t p = 0; p < n; ++p) {
      for (std::size_t q = 0; q < n; ++q) {
        if (p != q && (below[p] & members[q]).any()) {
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

  void take(State& state, rules::TileGrid& grid, std::size_t a, std::size_t b) const {
    for (const std::size_t i : {a, b}) {
      state.present[i] = false;
      grid.remove(positions_[i]);
      state.progress.push_back(tiles_[i].index);
    }
  }

  // Plays every committed pair that can go, and every face whose uncommitted tiles are all free.
  void playForced(State& state, rules::TileGrid& grid) const {
    for (bool moved = true; moved;) {
      moved = false;
      std::map<int, std::vector<std::size_t>> openByFace;
      std::map<int, bool> allFree;
      for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (!state.present[i]) continue;
        const bool free = rules::isTileFree(grid, positions_[i]);
        const int partner = state.partner[i];
        if (partner == none) {
          openByFace[tiles_[i].face].push_back(i);
          allFree.try_emplace(tiles_[i].face, true);
          allFree[tiles_[i].face] = allFree[tiles_[i].face] && free;
        } else if (static_cast<std::size_t>(partner) > i && free &&
                   rules::isTileFree(grid, positions_[static_cast<std::size_t>(partner)])) {
          take(state, grid, i, static_cast<std::size_t>(partner));
          moved = true;
        }
      }
      for (const auto& [face, open] : openByFace) {
        if (!allFree[face] || open.size() % 2 != 0) continue;
        for (std::size_t k = 0; k < open.size(); k += 2) {
          if (state.present[open[k]] && state.present[open[k + 1]]) take(state, grid, open[k], open[k + 1]);
        }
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
      if (state.present[i] && state.partner[i] == none && tiles_[i].face == tiles_[a].face) open.push_back(i);
    }
    if (open.size() == 2) {
      state.partner[open[0]] = static_cast<int>(open[1]);
      state.partner[open[1]] = static_cast<int>(open[0]);
    }
  }

  // An order of tiles that changes from attempt to attempt; the first attempt keeps index order.
  bool prefers(std::size_t a, std::size_t b) const {
    if (attempt_ == 0) return a < b;
    return scramble(a) < scramble(b);
  }

  std::uint64_t scramble(std::size_t tile) const {
    std::uint64_t h = (tile + 1) * 0x9e3779b97f4a7c15ULL ^ attempt_ * 0xc2b2ae3d27d4eb4fULL;
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
  }

  bool search(State state) {
    ++nodes_;
    if (++attemptNodes_ > attemptBudget_) return false;
    rules::TileGrid grid(positions_, state.present);
    playForced(state, grid);

    std::map<int, std::vector<std::size_t>> openByFace;
    std::vector<bool> free(tiles_.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      if (!state.present[i]) continue;
      any = true;
      free[i] = rules::isTileFree(grid, positions_[i]);
      if (state.partner[i] == none) openByFace[tiles_[i].face].push_back(i);
    }
    if (!any) {
      solution_ = state.progress;
      return true;
    }
    const std::string key = stateKey(state);
    if (dead_.contains(key)) return false;
    const long budgetLeftBefore = attemptBudget_ - attemptNodes_;
    const bool found = branch(state, free, openByFace);
    if (!found && attemptNodes_ <= attemptBudget_ && budgetLeftBefore > 0) dead_.insert(key);
    return found;
  }

  // The present tiles and their partners: a position fully searched without a way out stays
  // dead for every later attempt.
  std::string stateKey(const State& state) const {
    std::string key;
    key.reserve(tiles_.size());
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      key.push_back(!state.present[i] ? '\xff' : static_cast<char>(state.partner[i] == none ? 0xfe : state.partner[i]));
    }
    return key;
  }

  bool branch(const State& state, const std::vector<bool>& free,
              const std::map<int, std::vector<std::size_t>>& openByFace) {

    // Branch on the free open tile with the fewest possible partners; a position where no two
    // free tiles can ever be paired is dead.
    std::optional<std::size_t> chosen;
    std::vector<std::size_t> chosenPartners;
    bool movePossible = false;
    for (const auto& [face, open] : openByFace) {
      for (const std::size_t a : open) {
        if (!free[a]) continue;
        std::vector<std::size_t> partners;
        for (const std::size_t b : open) {
          if (!canPair(a, b)) continue;
          partners.push_back(b);
          movePossible = movePossible || free[b];
        }
        if (partners.empty()) return false;
        const bool progresses = std::any_of(partners.begin(), partners.end(), [&free](std::size_t b) { return free[b]; });
        const bool chosenProgresses =
            std::any_of(chosenPartners.begin(), chosenPartners.end(), [&free](std::size_t b) { return free[b]; });
        const bool sameRank = progresses == chosenProgresses && partners.size() == chosenPartners.size();
        if (!chosen || (progresses && !chosenProgresses) ||
            (progresses == chosenProgresses && partners.size() < chosenPartners.size()) ||
            (sameRank && prefers(a, *chosen))) {
          chosen = a;
          chosenPartners = std::move(partners);
        }
      }
    }
    if (!chosen || !movePossible) return false;
    std::sort(chosenPartners.begin(), chosenPartners.end(), [&](std::size_t x, std::size_t y) {
      return free[x] != free[y] ? free[x] : prefers(x, y);
    });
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
  std::vector<TileSet> under_;
  std::vector<int> solution_;
  std::unordered_set<std::string> dead_;
  long nodes_ = 0;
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
