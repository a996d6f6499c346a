#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Vector3.h"

class GameBoardTile;
class PlayFabHUB;

// The dice board: a loop of tiles that the avatar walks along from one tile to another, with the
// mode's counters and the cash lying on the tiles.
class GameBoard : public engine::Component {
 public:
  static constexpr float walkingSpeed = 1200;
  // Of the walking speed, on the last segment of a move.
  static constexpr float arrivingFactor = 0.3f;
  static constexpr float hopHeight = 100;

  engine::Ref<PlayFabHUB> playFabHUB;
  engine::Ref<engine::RectTransform> playerAvatarTransform;
  std::vector<engine::Ref<GameBoardTile>> tiles;
  // The tiles of the current move, start tile first.
  std::vector<engine::Ref<GameBoardTile>> playerPath;
  int currentPlayerPosition = 0;
  int previousPlayerPosition = 0;
  bool playerMoving = false;
  float movementDistance = 0;
  engine::Ref<engine::Text> starPileText;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> collectedDollarsText;
  engine::Ref<engine::Text> savedDollarsText;
  engine::Ref<engine::GameObject> dollarPile;
  engine::Ref<engine::GameObject> starPile;

  void awake() override;
  void update() override;

  void initialiseFromArray(const engine::Json& boardArray);
  // From and to tile indices; equal indices walk a whole lap.
  void performPlayerMovement(int initialBoardPosition, int finalBoardPosition);
  void setPlayerPosition(int index, bool forceUpdate);
  float getPathLength() const;
  engine::Vector3 getPlayerPositionAlongPath(float distance) const;
  bool arrivingAtDestination(float distance) const;

  void refreshStarPileText(int amount);
  void refreshCoinsText(int amount);
  void refreshCollectedCoinsText(int amount);
  void refreshCollectedDollarsText(int amount);
  void refreshSavedDollarsText(int amount);
  // Cash per tile, in tile order; JSON null changes nothing.
  void refreshPickUpDollars(const engine::Json& dollars);
  // The cash under the avatar is taken.
  void refreshBoardDollars();

  void reskinForPlayer();
  void reskinForRivalPlayer();
  void reskinForVisitingPlayer();

 private:
  struct Segment {
    engine::Vector3 start;
    engine::Vector3 end;
    float from = 0;
    float to = 0;
    bool last = false;
  };

  bool isTile(int index, const char* operation) const;
  // The segment of the path that holds the distance; none beyond the path.
  std::optional<Segment> segmentAt(float distance) const;
  engine::Vector3 pathPoint(std::size_t index) const;
  void walk();
  void faceAlongTheWalk(float previousX);
  void setPlayerVisible(bool visible);
};
