/*
 * Handles play on a built board: taps select, match or point out blockers, and update runs the
 * hint countdown and the level clock. A match takes both tiles out of the cells and tileList,
 * saves the progress and then tests whether the game is won, stuck or goes on. Free tiles are
 * worked out anew from the cells whenever they are needed, so the cells have to be current before
 * hints, colours or the game-over test are asked for. An empty tileList means the board is won.
 */
#include <algorithm>
#include <string>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Shared/BoardGeometry.h"
#include "Source/AudioController.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/FullScreenLock.h"

namespace {

constexpr int hintTimeWhenOff = 86400;

}  // namespace

// Tapping the selected tile again deselects it. A free tile with the same tileID as the selection
// completes a pair; another free tile takes the selection over. A blocked tile leaves the
// selection alone and shows what holds it.
void MahjongBoard::onSelectMahjongTile(MahjongTile& mt) {
  if (selectedTile.get() == &mt) {
    selectedTile = nullptr;
    mt.setHighlighted(false);
    return;
  }
  if (tileCanBeSelected(mt)) {
    if (selectedTile && selectedTile->tileID == mt.tileID) {
      matchTiles(*selectedTile, mt);
      return;
    }
    if (selectedTile) selectedTile->setHighlighted(false);
    selectedTile = mt;
    mt.setHighlighted(true);
    playSound("tileTap");
    return;
  }
  if (tileIsCompletelyTrappedUnderneathOtherTile(mt)) return;
  showBlockersOf(mt);
}

// Looks at the four cells one layer up, from (x, y) to (x + 1, y + 1), then at the cells beside
// the tile. A blocker that fills several of them is told to wobble for each.
void MahjongBoard::showBlockersOf(MahjongTile& mt) {
  const int above = mt.layer + 1;
  showBlockingTile(mt.x, mt.y, above);
  showBlockingTile(mt.x, mt.y + 1, above);
  showBlockingTile(mt.x + 1, mt.y, above);
  showBlockingTile(mt.x + 1, mt.y + 1, above);
  mt.playWobble(false);
  for (const rules::Cell& cell : rules::cellsBeside(rules::TilePosition{mt.layer, mt.x, mt.y})) {
    showBlockingTile(cell.x, cell.y, cell.layer);
  }
}

// The order matters: the cells are emptied before the colours are refreshed, so neighbours count
// as freed, and both tiles enter releasedTiles before the win sequence starts, because
// boardComplete waits for their animations through that list.
void MahjongBoard::matchTiles(MahjongTile& selected, MahjongTile& tapped) {
  pairedTilesProgress.push_back(selected.serverTileIndex);
  pairedTilesProgress.push_back(tapped.serverTileIndex);
  removeTileFromBoard(selected);
  removeTileFromBoard(tapped);
  removeFromTileList(selected);
  removeFromTileList(tapped);
  releasedTiles.emplace_back(selected);
  releasedTiles.emplace_back(tapped);
  selected.setHighlighted(false);
  // In one column the tapped tile is the left one, whose satoshis are paid when it lands.
  if (selected.x < tapped.x) {
    selected.beginCollectAnimation(true);
    tapped.beginCollectAnimation(false);
  } else {
    tapped.beginCollectAnimation(true);
    selected.beginCollectAnimation(false);
  }
  selectedTile = nullptr;
  refreshTileColours();
  // Runs after both indices were added, so the stored text holds whole pairs.
  savePairsProgress();
  if (!tileList.empty()) {
    checkGameOverStatus();
  } else {
    beginBoardComplete();
  }
  playSound("tileMatch");
  clearHint();
}

// Compares addresses rather than faces, since tiles can share a tileID. Erasing keeps the order of
// the rest, which is the render order.
void MahjongBoard::removeFromTileList(const MahjongTile& mt) {
  const auto found = std::find_if(tileList.begin(), tileList.end(),
                                  [&mt](const engine::Ref<MahjongTile>& listed) { return listed.get() == &mt; });
  if (found != tileList.end()) tileList.erase(found);
}

// Writes the indices in match order, separated by commas: 4, 9, 2, 7 becomes "4,9,2,7", and no
// pairs give an empty text.
void MahjongBoard::savePairsProgress() {
  std::string text;
  for (const std::int32_t index : pairedTilesProgress) {
    if (!text.empty()) text += ',';
    text += std::to_string(index);
  }
  PlayerSettings::instance->setGamePairs(text);
}

// With no tiles left, a game already marked as ended goes straight to the win screen instead of
// running the win sequence again. With tiles left but no free pair, a free shuffle is used if one
// is available, otherwise the game is lost.
void MahjongBoard::checkGameOverStatus() {
  if (tileList.empty()) {
    if (PlayFabHUB::instance->gameEnded) {
      GameWinScreen::instance->show(false);
    } else {
      beginBoardComplete();
    }
    return;
  }
  if (hasFreePair()) return;
  if (PlayFabHUB::instance->canPressFreeShuffleButton()) {
    PlayFabHUB::instance->onPressShuffleButton();
    return;
  }
  GameOverScreen::instance->show();
  if (!PlayFabHUB::instance->gameEnded) playSound("gameLose");
}

void MahjongBoard::beginBoardComplete() {
  FullScreenLock::instance->show(false);
  startRoutine("boardComplete");
}

// The pointers are borrowed from tileList and hold only while those tiles live, so callers use the
// result at once and do not store it.
std::vector<MahjongTile*> MahjongBoard::freeTiles() const {
  std::vector<MahjongTile*> free;
  free.reserve(tileList.size());
  for (const auto& mt : tileList) {
    if (mt && tileCanBeSelected(*mt)) free.push_back(mt.get());
  }
  return free;
}

bool MahjongBoard::hasFreePair() const {
  const std::vector<MahjongTile*> free = freeTiles();
  for (std::size_t i = 0; i < free.size(); ++i) {
    for (std::size_t j = i + 1; j < free.size(); ++j) {
      if (free[i]->tileID == free[j]->tileID) return true;
    }
  }
  return false;
}

void MahjongBoard::update() {
  if (!playerIsReady) return;
  if (!tileList.empty()) {
    hintTimer -= engine::Time::deltaTime();
    // The timer stays below zero until clearHint restarts it, so a try that found no partner is
    // repeated on the next update with a new random tile.
    if (hintTimer < 0 && !hintA) suggestPairHint();
  }
  if (levelTimerActive) timeTakenToComplete += engine::Time::deltaTime();
}

void MahjongBoard::suggestPairHint() {
  if (hintA) return;
  const std::vector<MahjongTile*> free = freeTiles();
  const int n = static_cast<int>(free.size());
  if (n < 2) return;
  // The last free tile in list order is never picked first.
  MahjongTile* first = free[static_cast<std::size_t>(engine::Random::shared().range(0, n - 1))];
  // The search covers the whole list, so the last free tile can still become the partner. If the
  // chosen tile has none, both hint fields stay empty.
  const auto partner = std::find_if(free.begin(), free.end(), [first](const MahjongTile* candidate) {
    return candidate != first && candidate->tileID == first->tileID;
  });
  if (partner == free.end()) return;
  hintA = first;
  hintB = *partner;
  hintA->setHintEnabled(true);
  hintB->setHintEnabled(true);
}

// Also restarts the countdown, so a match or a shuffle gives the player the full hint time again.
void MahjongBoard::clearHint() {
  if (hintA) hintA->setHintEnabled(false);
  if (hintB) hintB->setHintEnabled(false);
  hintA = nullptr;
  hintB = nullptr;
  hintTimer = static_cast<float>(calculateHintTime());
}

// A setting of 0 turns hints off by way of a very long wait: 86400 seconds, or 24 hours of play,
// instead of a hint at once.
int MahjongBoard::calculateHintTime() const {
  const int hintTime = PlayerSettings::instance->hintTime;
  return hintTime == 0 ? hintTimeWhenOff : hintTime;
}

void MahjongBoard::playSound(const std::string& sfx, float volumeScale) {
  AudioController::instance.ifAlive([&](AudioController& audio) { audio.play(sfx, volumeScale); });
}
