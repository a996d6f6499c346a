/*
 * Moves the avatar by distance walked, not from tile to tile. A move lists its tiles as a path;
 * each update then adds to the distance and puts the avatar at that point of the line through the
 * tiles' original positions, until the path's length is passed and the session hub is told. The
 * other calls fill the counter labels and hand cash, type codes and skins on to the tiles.
 */
#include "Source/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Source/GameBoardTile.h"
#include "Source/JsonGetters.h"
#include "Source/PlayFabHUB.h"

// A tile needs its board to notice the avatar stepping on it, and its index sets the phase of its
// dollar note.
void GameBoard::awake() {
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    tiles[i]->gameBoard = this;
    tiles[i]->setTileIndex(static_cast<int>(i));
  }
}

void GameBoard::update() {
  if (playerMoving) walk();
}

void GameBoard::initialiseFromArray(const engine::Json& boardArray) {
  // The shorter of the two lists decides: surplus entries are ignored, and surplus tiles keep
  // their look.
  const std::size_t count = std::min(tiles.size(), boardArray.size());
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Json& entry = boardArray[i];
    // An entry that is not a string is passed as its JSON text, which matches neither tint code.
    tiles[i]->initialiseFromType(entry.is_string() ? entry.get<std::string>() : entry.dump());
  }
}

void GameBoard::performPlayerMovement(int initialBoardPosition, int finalBoardPosition) {
  if (!isTile(initialBoardPosition, "performPlayerMovement") || !isTile(finalBoardPosition, "performPlayerMovement")) {
    return;
  }
  playerMoving = true;
  movementDistance = 0;
  playerPath.clear();
  // The board position is the destination from the first moment; only the avatar takes time to get
  // there.
  currentPlayerPosition = finalBoardPosition;
  previousPlayerPosition = initialBoardPosition;
  if (initialBoardPosition < finalBoardPosition) {
    // The + 1 takes in the destination, as the end of the range is excluded: 3 to 6 gives tiles 3,
    // 4, 5, 6.
    playerPath.insert(playerPath.end(), tiles.begin() + initialBoardPosition, tiles.begin() + finalBoardPosition + 1);
  } else {
    // The move passes the end of the list and goes on from tile 0. On 28 tiles, 26 to 2 gives 26,
    // 27, 0, 1, 2. With equal indices the tile stands at both ends of the path.
    playerPath.insert(playerPath.end(), tiles.begin() + initialBoardPosition, tiles.end());
    playerPath.insert(playerPath.end(), tiles.begin(), tiles.begin() + finalBoardPosition + 1);
  }
  playerAvatarTransform->anchoredPosition = tiles[initialBoardPosition]->originalPosition.xy();
}

// Without forceUpdate only the stored indices change and the avatar stays where it is drawn.
void GameBoard::setPlayerPosition(int index, bool forceUpdate) {
  if (!isTile(index, "setPlayerPosition")) return;
  previousPlayerPosition = currentPlayerPosition;
  currentPlayerPosition = index;
  if (forceUpdate) playerAvatarTransform->anchoredPosition = tiles[index]->rt->anchoredPosition;
}

float GameBoard::getPathLength() const {
  float length = 0;
  for (std::size_t k = 1; k < playerPath.size(); ++k) length += (pathPoint(k) - pathPoint(k - 1)).magnitude();
  return length;
}

// Goes straight from tile to tile, except that the last segment adds half a sine wave to the
// height: nothing at its ends and the full 100 units at t = 0.5.
engine::Vector3 GameBoard::getPlayerPositionAlongPath(float distance) const {
  if (playerPath.empty()) return engine::Vector3::zero();
  if (distance == 0) return pathPoint(0);
  const auto segment = segmentAt(distance);
  // No segment holds a distance beyond the path or below zero; both give the last tile.
  if (!segment) return pathPoint(playerPath.size() - 1);
  // A segment between two tiles in the same place is already walked.
  const float t = segment->to > segment->from
                      ? std::clamp((distance - segment->from) / (segment->to - segment->from), 0.0f, 1.0f)
                      : 1.0f;
  engine::Vector3 position = segment->start + (segment->end - segment->start) * t;
  if (segment->last) position.y += hopHeight * std::sin(std::numbers::pi_v<float> * t);
  return position;
}

bool GameBoard::arrivingAtDestination(float distance) const {
  const auto segment = segmentAt(distance);
  return segment && segment->last;
}

void GameBoard::refreshStarPileText(int amount) { starPileText->text = std::to_string(amount) + " / 100"; }

void GameBoard::refreshCoinsText(int amount) { coinsText->text = std::to_string(amount); }

void GameBoard::refreshCollectedCoinsText(int amount) { coinsText->text = std::to_string(amount); }

void GameBoard::refreshCollectedDollarsText(int amount) { collectedDollarsText->text = std::to_string(amount); }

void GameBoard::refreshSavedDollarsText(int amount) { savedDollarsText->text = std::to_string(amount); }

// An entry that is not an unsigned number, such as -5 or 2.5, is logged and its tile keeps its
// cash, while the other entries still apply.
void GameBoard::refreshPickUpDollars(const engine::Json& dollars) {
  if (dollars.is_null()) return;
  if (!dollars.is_array()) {
    engine::Log::error("GameBoard: the tile cash is not an array");
    return;
  }
  const std::size_t count = std::min(tiles.size(), dollars.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!dollars[i].is_number_unsigned()) {
      engine::Log::error("GameBoard: the cash of tile " + std::to_string(i) + " is not a whole number");
      continue;
    }
    tiles[i]->setDollarValue(JsonGetters::low32(dollars[i].get<std::uint64_t>()));
  }
}

void GameBoard::refreshBoardDollars() {
  if (!isTile(currentPlayerPosition, "refreshBoardDollars")) return;
  tiles[currentPlayerPosition]->setDollarValue(0);
}

void GameBoard::reskinForPlayer() {
  setPlayerVisible(true);
  for (const auto& tile : tiles) tile->reskinForPlayer();
  dollarPile->setActive(true);
}

void GameBoard::reskinForRivalPlayer() {
  setPlayerVisible(false);
  for (const auto& tile : tiles) tile->reskinForRivalPlayer();
  dollarPile->setActive(false);
}

// Differs from the player's own skin only in the call to the tiles, which leaves the visibility of
// their cash alone.
void GameBoard::reskinForVisitingPlayer() {
  setPlayerVisible(true);
  for (const auto& tile : tiles) tile->reskinForVisitingPlayer();
  dollarPile->setActive(true);
}

// Guards the indexing into tiles; a bad index is logged with the name of the refused operation.
bool GameBoard::isTile(int index, const char* operation) const {
  if (index >= 0 && static_cast<std::size_t>(index) < tiles.size()) return true;
  engine::Log::error(std::string("GameBoard: ") + operation + " ignored for tile " + std::to_string(index) + " of " +
                     std::to_string(tiles.size()));
  return false;
}

// Segment k ends at tile k, so the first one runs from the start tile to itself and has no length.
// Both bounds are included, so a distance on a border belongs to the earlier segment. With three
// tiles 100 and 50 apart, distance 120 falls in the segment from 100 to 150, which is the last.
std::optional<GameBoard::Segment> GameBoard::segmentAt(float distance) const {
  float from = 0;
  for (std::size_t k = 0; k < playerPath.size(); ++k) {
    const engine::Vector3 start = pathPoint(k == 0 ? 0 : k - 1);
    const engine::Vector3 end = pathPoint(k);
    const float to = from + (end - start).magnitude();
    if (from <= distance && distance <= to) return Segment{start, end, from, to, k + 1 == playerPath.size()};
    from = to;
  }
  return std::nullopt;
}

engine::Vector3 GameBoard::pathPoint(std::size_t index) const { return playerPath[index]->originalPosition; }

void GameBoard::walk() {
  // The pace depends on where the avatar stood before this step: 1200 units a second, or 360 once
  // it is on the last segment.
  const float factor = arrivingAtDestination(movementDistance) ? arrivingFactor : 1;
  movementDistance += factor * walkingSpeed * engine::Time::deltaTime();
  const float length = getPathLength();
  // A step that overshoots is cut back to the length, so the avatar ends exactly on the
  // destination tile. A step that lands exactly on the length ends the walk one update later.
  if (movementDistance > length) {
    playerMoving = false;
    movementDistance = length;
    // A board played without the session hub has nobody to tell.
    if (playFabHUB) playFabHUB->updateUIForGameState();
  }
  // Read before the avatar is moved, as the facing comes from comparing the old and new x.
  const float previousX = playerAvatarTransform->anchoredPosition.x;
  playerAvatarTransform->anchoredPosition = getPlayerPositionAlongPath(movementDistance).xy();
  faceAlongTheWalk(previousX);
}

void GameBoard::faceAlongTheWalk(float previousX) {
  // Turned half round about the vertical axis, a flat avatar shows its mirror image.
  const float facing = playerAvatarTransform->anchoredPosition.x < previousX ? -1.0f : 1.0f;
  engine::Vector3& scale = playerAvatarTransform->localScale;
  // The absolute value drops the sign of the last facing, so repeated calls do not flip back and
  // forth. A step straight up or down counts as facing forward.
  scale.x = facing * std::abs(scale.x);
}

void GameBoard::setPlayerVisible(bool visible) { playerAvatarTransform->gameObject().setActive(visible); }
