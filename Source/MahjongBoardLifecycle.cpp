/*
 * Takes a board from the server's description to a playable layout and resets or rearranges it
 * between games. A new or resumed board runs through one path: read the description, clear the old
 * board, place the tiles, measure and scale the panel, then either deal the tiles in or replay the
 * saved pairs, and at last sort, tint and check for the end. A shuffle keeps the tile objects and
 * only moves them. The grid cells and the tile list describe the same tiles, so both have to
 * change together.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/GoalController.h"
#include "Source/JsonGetters.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongTileComparer.h"
#include "Source/UI/CanvasController.h"

namespace {

constexpr float satoshiMatchFXScale = 2500;
constexpr float standardMatchFXScale = 1400;
const std::string tableSkinKey = "tableSkin";
const std::string defaultTableSkin = "meadow";

// The extremes of the tiles' rectangles, walked once for the size and once for the centre.
struct Extent {
  // The limits start inverted, so the first tile added replaces all four; this holds while
  // coordinates stay within 20000 of zero.
  float minLeft = 20000;
  float maxRight = -20000;
  float minLow = 20000;
  float maxHigh = -20000;

  void add(float left, float right, float low, float high) {
    minLeft = std::min(minLeft, left);
    maxRight = std::max(maxRight, right);
    minLow = std::min(minLow, low);
    maxHigh = std::max(maxHigh, high);
  }
};

}  // namespace

void MahjongBoard::clearBoard() {
  GameOverScreen::instance.ifAlive(&GameOverScreen::hide);
  GameWinScreen::instance.ifAlive(&GameWinScreen::hide);
  hideTutorialLesson();
  greedyPigMode = false;
  playerIsReady = false;
  levelTimerActive = true;
  timeTakenToComplete = 0;
  releasedTiles.clear();
  satoshiReward = 0;
  satoshiRewardCounter->refreshValue(0, true);
  hintTimer = static_cast<float>(calculateHintTime());
  pairedTilesProgress.clear();
  // The list is what finds the tile objects, so they are destroyed before it is cleared;
  // references whose tile is already gone are skipped.
  for (const auto& mt : tileList) {
    if (mt) engine::GameObject::destroy(&mt->gameObject());
  }
  tiles.assign(gridCellCount, nullptr);
  tileList.clear();
}

void MahjongBoard::refreshGame(const engine::Json& boardData, const std::optional<std::vector<std::int32_t>>& progress) {
  // Reading comes before clearing: a bad description throws here and leaves the current board
  // standing.
  const std::vector<TileDescription> description = readBoardDescription(boardData);
  clearBoard();
  placeTiles(description);
  slidingRewardPanel->visible = satoshiRewardPotential > 0;
  // Sets boardCentre, which the reveal animation below starts from, and measures a resumed board
  // while its matched tiles are still placed.
  recalculateDimensions(true);
  // An empty progress list still counts as a resumed board: it skips the deal sound and animation.
  if (progress) {
    replayPairProgress(*progress);
  } else {
    playSound("gameDeal");
    for (const auto& mt : tileList) mt->beginRevealAnimation(boardCentre);
  }
  sortTileRenderOrder();
  refreshTileColours();
  checkGameOverStatus();
}

void MahjongBoard::replayPairProgress(const std::vector<std::int32_t>& progress) {
  pairedTilesProgress.clear();
  long long replayedSats = 0;
  for (const std::int32_t index : progress) {
    pairedTilesProgress.push_back(index);
    // An index without a tile stays in the progress but adds no satoshis. With two tiles of 5
    // satoshis the sum is 10, and halving it gives the reward of 5.
    const engine::Ref<MahjongTile> mt = findMahjongTileByIndex(index);
    if (!mt) continue;
    replayedSats += mt->sats;
    removeTileFromBoard(*mt);
    removeFromTileList(*mt);
    engine::GameObject::destroy(&mt->gameObject());
  }
  // Both tiles of every pair were counted.
  satoshiReward = static_cast<int>(replayedSats / 2);
  satoshiRewardCounter->refreshValue(satoshiReward, true);
}

void MahjongBoard::startNewGame(const engine::Json& boardData) {
  refreshGame(boardData, std::nullopt);
  GoalController::instance.ifAlive(&GoalController::showGoalMeter);
}

void MahjongBoard::shuffleBoard(const engine::Json& boardData) {
  const std::vector<TileDescription> description = readBoardDescription(boardData, DescriptionUse::shuffle);
  playSound("gameDeal");
  // All cells are emptied before the first tile moves, because a tile's new cells may be those
  // another tile has yet to leave.
  tiles.assign(gridCellCount, nullptr);
  satoshiRewardPotential = 0;
  for (const TileDescription& element : description) {
    const engine::Ref<MahjongTile> mt = findMahjongTileByIndex(element.index);
    if (!mt) continue;
    mt->x = element.x;
    mt->y = element.y;
    mt->layer = element.layer;
    mt->sats = element.sats;
    putTileIntoCells(*mt);
    mt->updatePositionFromShuffle();
  }
  sortTileRenderOrder();
  refreshTileColours();
  clearHint();
}

void MahjongBoard::setPlayerIsReady() { playerIsReady = true; }

void MahjongBoard::showTutorialLesson(const std::string& lesson) {
  tutorialLessonBox->setActive(true);
  tutorialLessonText->text = lesson;
}

void MahjongBoard::hideTutorialLesson() {
  // clearBoard comes through here for each new board, so a scene without a lesson box is accepted;
  // showing a lesson needs both box and text.
  if (tutorialLessonBox) tutorialLessonBox->setActive(false);
}

void MahjongBoard::sortTileRenderOrder() {
  std::sort(tileList.begin(), tileList.end(), [](const engine::Ref<MahjongTile>& a, const engine::Ref<MahjongTile>& b) {
    return MahjongTileComparer::Compare(*a, *b) < 0;
  });
  // Moving each tile to the end in sorted order leaves the siblings in that same order, so later
  // tiles are drawn on top.
  for (const auto& mt : tileList) mt->gameObject().setAsLastSibling();
}

engine::Vector2 MahjongBoard::getBoardDimensions() const {
  Extent extent;
  for (const auto& mt : tileList) {
    const float x = tilePixelWidth * static_cast<float>(mt->x) - 11.0f * static_cast<float>(mt->layer);
    const float y = tilePixelHeight * static_cast<float>(mt->y) + 17.0f * static_cast<float>(mt->layer);
    extent.add(x - tilePixelWidthFull, x + tilePixelWidthFull, y - tilePixelHeightFull, y + tilePixelHeightFull);
  }
  // Each tile reaches a full body size to either side of its point, so the span is twice the real
  // one: a single tile gives 2 * tilePixelWidthFull, halved to one body width.
  return {(extent.maxRight - extent.minLeft) * 0.5f, (extent.maxHigh - extent.minLow) * 0.5f};
}

engine::Vector2 MahjongBoard::getBoardCentre() const {
  Extent extent;
  for (const auto& mt : tileList) {
    const float x = tilePixelWidth * static_cast<float>(mt->x) - 22.0f * static_cast<float>(mt->layer);
    const float y = tilePixelHeight * static_cast<float>(mt->y) - 34.0f * static_cast<float>(mt->layer);
    extent.add(x - tilePixelWidthFull, x + tilePixelWidthFull, y - tilePixelHeightFull, y + tilePixelHeightFull);
  }
  // One halving takes the middle of the extremes, the other undoes the doubled grid spacing: a
  // lone tile at x 4 on layer 0 gives 8 * tilePixelWidth * 0.25, or two face widths. The vertical
  // sign is flipped because grid rows count downwards.
  return {(extent.maxRight + extent.minLeft) * 0.25f, (-extent.maxHigh - extent.minLow) * 0.25f};
}

void MahjongBoard::recalculateDimensions(bool instantly) {
  boardDimensions = getBoardDimensions();
  boardCentre = getBoardCentre();
  // Narrow boards are fitted as if they were at least this wide. It also covers an empty board,
  // whose measured width is -20000.
  const float minWidth = 8 * tilePixelWidth + (tilePixelWidthFull - tilePixelWidth) + 34;
  const float fitWidth = std::max(minWidth, boardDimensions.x);
  if (!instantly) return;
  const float canvasWidth = CanvasController::instance->getWidth();
  // The border on either side, and room for the side edge each body shows right of its face:
  // the extents above are measured about the faces.
  const float margin = 2 * mahjongScreenBorder + (tilePixelWidthFull - tilePixelWidth);
  // The scale only shrinks: 600 units of room for a width of 800 gives 0.75, while a board that
  // fits stays at 1.
  const float scale = std::min((canvasWidth - margin) / fitWidth, 1.0f);
  tilePanel->anchoredPosition = {-boardCentre.x * scale, -boardCentre.y * scale};
  helperRT->anchoredPosition = boardCentre;
  helperRT->sizeDelta = {scale * boardDimensions.x, scale * boardDimensions.y};
  tilePanel->localScale = {scale, scale, scale};
}

void MahjongBoard::addSatoshiReward(int reward) { addDelayedSatoshiReward(reward, 0); }

// The total grows at once; the delay is handed to the counter alone, so satoshiReward may run
// ahead of what is displayed.
void MahjongBoard::addDelayedSatoshiReward(int reward, float delayedTime) {
  satoshiReward += reward;
  satoshiRewardCounter->refreshValue(satoshiReward, false, delayedTime);
}

void MahjongBoard::clearSatoshiReward() {
  satoshiReward = 0;
  satoshiRewardCounter->refreshValue(0, true);
  slidingRewardPanel->visible = false;
}

void MahjongBoard::playSatoshiTileMatchFX() { playTileMatchFX(satoshiMatchFXScale); }

void MahjongBoard::playStandardTileMatchFX() { playTileMatchFX(standardMatchFXScale); }

void MahjongBoard::playTileMatchFX(float scale) {
  // Both match effects share one particle system, so the scale is set anew before each play.
  engine::RectTransform::of(satoshiTileMatchFX->gameObject())->localScale = {scale, scale, scale};
  satoshiTileMatchFX->gameObject().setActive(true);
  satoshiTileMatchFX->play();
}

void MahjongBoard::upgradeBitcoinTilesX3() {
  greedyPigMode = true;
  for (const auto& mt : tileList) mt->upgradeBitcoinTileX3(skin->bitcoinX3);
}

void MahjongBoard::resumeBitcoinTilesX3() {
  upgradeBitcoinTilesX3();
  // Belongs after the replay has set the reward, and once per resumed board: 12 becomes 36, and a
  // second call would make it 108.
  satoshiReward *= 3;
  satoshiRewardCounter->refreshValue(satoshiReward, true);
}

void MahjongBoard::BootstrapStartup() {
  const auto& store = engine::platform<engine::KeyValueStore>();
  setTableSkin(store.getString(tableSkinKey, defaultTableSkin));
}

void MahjongBoard::setTableSkin(const std::string& skinName) {
  // A name without a sprite leaves the present table image in place. The choice is not stored
  // here.
  const auto sprite = engine::SpriteLibrary::named("tableskin_" + skinName);
  if (sprite && tableImage) tableImage->sprite = sprite;
}
