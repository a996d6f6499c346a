#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "Source/Building.h"
#include "Source/CardRevealController.h"
#include "Source/DiceRoller.h"
#include "Source/GameBoard.h"
#include "Source/NotificationBadge.h"
#include "Source/UI/UIScreenVault.h"

// Plays the dice board without the server: rolls two dice and walks their total, takes the cash
// where the avatar lands, pays coins for each move that upgrade the buildings, and closes the
// vault a moment after its third chest.
class DiceBoardDriver : public engine::Component {
 public:
  static constexpr int tilesPerLoop = 28;
  static constexpr int coinsPerMove = 10;
  static constexpr double vaultCloseDelay = 1;

  engine::Ref<GameBoard> board;
  engine::Ref<DiceRoller> diceRoller;
  engine::Ref<engine::Text> rollText;
  engine::Ref<UIScreenVault> vault;
  engine::Ref<NotificationBadge> vaultBadge;
  std::vector<engine::Ref<Building>> buildings;
  // Scene values: the board codes and the cash on each tile.
  engine::Json boardCodes = engine::Json::array();
  engine::Json tileCash = engine::Json::array();
  int firstBuildingCost = 20;
  int coins = 0;
  int collectedDollars = 0;

  DiceBoardDriver();
  void start() override;
  void update() override;

  void rollDice();
  void upgradeBuilding(int index);
  void closeVault();

 private:
  void land();
  void refreshBuildings();

  bool wasMoving_ = false;
  bool vaultClosing_ = false;
  // From the tap until the avatar has landed: one throw at a time.
  bool throwInPlay_ = false;
};
