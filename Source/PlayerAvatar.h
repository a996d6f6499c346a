#pragma once

#include <deque>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector3.h"

// The ring board's avatar: hops from cell to cell along the ring, a whole move in one second.
class PlayerAvatar : public engine::Component {
 public:
  static constexpr int cellCount = 26;
  static constexpr float cellSize = 150;
  static constexpr float hopHeight = 40;

  engine::Vector3 startPosition;
  engine::Vector3 endPosition;
  engine::Ref<engine::RectTransform> rt;
  float animTime = 0;
  // The cells still to visit, in order.
  std::deque<engine::Vector3> boardPositions;
  float movementTimePerTile = 0.35f;

  // The cell on the ring, counting below 0 and past the last cell around the ring.
  static int wrapCell(int position);

  void startMoving(int currentPosition, int finalPosition);
  engine::Vector3 boardPositionToScreenPosition(int position) const;
  void update() override;

 private:
  void finishHop();
};
