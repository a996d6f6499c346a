#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector3.h"

class DollarNote;
class GameBoard;

// One tile of the dice board: dips and flips a coin when the avatar steps on it, and may hold cash.
class GameBoardTile : public engine::Component {
 public:
  static constexpr float stepOnDistance = 20;
  static constexpr float pressSeconds = 0.3f;
  static constexpr float pressDepth = 20;
  static constexpr float coinFlipSeconds = 0.5f;
  static constexpr float coinFlipBase = 300;
  static constexpr float coinFlipHeight = 100;
  static constexpr engine::Color checkpointTint{250 / 255.0f, 255 / 255.0f, 40 / 255.0f, 1};
  static constexpr engine::Color starTint{37 / 255.0f, 213 / 255.0f, 250 / 255.0f, 1};

  bool playerSteppedOnMe = false;
  // No dip runs until the first press.
  float pressAnimTime = 100;
  engine::Vector3 originalPosition;
  engine::Vector3 originalTilePosition;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::RectTransform> tileRT;
  bool pressed = false;
  engine::Ref<GameBoard> gameBoard;
  engine::Ref<engine::Image> tileImage;
  engine::Ref<engine::GameObject> tileObject;
  engine::Ref<engine::GameObject> tileDollars;
  bool canHoldDollars = true;
  engine::Ref<DollarNote> dollarNote;
  int dollarValue = 0;
  int tileIndex = 0;
  engine::Ref<engine::RectTransform> coinFlipRT;
  bool animateCoinFlip = false;
  float animateCoinFlipTime = 0;

  void awake() override;
  void update() override;

  // "CP" and "ST" tint the tile; every other code leaves it as it is.
  void initialiseFromType(const std::string& t);
  void press();
  void setCashVisible(bool visible);
  void setDollarValue(int value);
  void setTileIndex(int index);
  void reskinForPlayer();
  void reskinForRivalPlayer();
  void reskinForVisitingPlayer();

 private:
  void checkStepOn();
  void dip();
  void flipCoin();
};
