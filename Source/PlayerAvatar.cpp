/*
 * Moves the avatar along the ring of cells. startMoving queues each cell on the way as a screen
 * position; update slides between the current two positions every frame and lets finishHop take up
 * the next cell until the queue is empty.
 */
#include "Source/PlayerAvatar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Engine/Core/Time.h"

namespace {

// Up the left column, along the top row, down the right column and back along the bottom row.
constexpr std::array<int, PlayerAvatar::cellCount> cellColumn{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5,
                                                              6, 6, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1};
// Read with the same index as cellColumn: cell 13 is column 6, row 7, which
// boardPositionToScreenPosition turns into (900, 1050).
constexpr std::array<int, PlayerAvatar::cellCount> cellRow{0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7,
                                                           7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0};

}  // namespace

int PlayerAvatar::wrapCell(int position) {
  // The remainder keeps the sign of position: -1 gives -1, which the next line lifts to 25.
  const int cell = position % cellCount;
  return cell < 0 ? cell + cellCount : cell;
}

void PlayerAvatar::startMoving(int currentPosition, int finalPosition) {
  const int from = wrapCell(currentPosition);
  const int to = wrapCell(finalPosition);
  animTime = 0;
  startPosition = boardPositionToScreenPosition(from);
  if (from < to) {
    for (int cell = from + 1; cell <= to; ++cell) boardPositions.push_back(boardPositionToScreenPosition(cell));
  } else {
    // Also taken when both cells are equal, which makes a full lap of 26 hops. From 24 to 2 the
    // cells are 25, 0, 1 and 2, at 0.25 seconds each.
    for (int cell = from + 1; cell < cellCount; ++cell) boardPositions.push_back(boardPositionToScreenPosition(cell));
    for (int cell = 0; cell <= to; ++cell) boardPositions.push_back(boardPositionToScreenPosition(cell));
  }
  endPosition = boardPositions.front();
  movementTimePerTile = 1.0f / static_cast<float>(boardPositions.size());
}

engine::Vector3 PlayerAvatar::boardPositionToScreenPosition(int position) const {
  const int cell = wrapCell(position);
  return {cellSize * static_cast<float>(cellColumn[cell]), cellSize * static_cast<float>(cellRow[cell]), 0};
}

void PlayerAvatar::update() {
  if (boardPositions.empty()) return;
  animTime += engine::Time::deltaTime() / movementTimePerTile;
  if (animTime >= 1) finishHop();
  const float t = std::clamp(animTime, 0.0f, 1.0f);
  // The arc is zero at both ends of a hop and reaches hopHeight halfway.
  const float arc = hopHeight * std::sin(std::numbers::pi_v<float> * animTime);
  rt->anchoredPosition = {startPosition.x + t * (endPosition.x - startPosition.x),
                          startPosition.y + t * (endPosition.y - startPosition.y) + arc};
}

void PlayerAvatar::finishHop() {
  animTime = 0;
  startPosition = endPosition;
  boardPositions.pop_front();
  if (!boardPositions.empty()) endPosition = boardPositions.front();
}
