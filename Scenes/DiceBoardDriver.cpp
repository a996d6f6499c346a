/*
 * Runs the board's rules frame by frame: rollDice starts a throw, the roller's callback starts the
 * walk, and update notices its end and calls land, which pays out and frees the next throw. The
 * same update watches the vault and schedules its closing. start comes first, since it fills the
 * board and resets the buildings.
 */
#include "Scenes/DiceBoardDriver.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Source/GameBoardTile.h"

// invoke in update names closeVault by this string.
DiceBoardDriver::DiceBoardDriver() { defineMethod("closeVault", &DiceBoardDriver::closeVault); }

void DiceBoardDriver::start() {
  board->initialiseFromArray(boardCodes);
  board->refreshPickUpDollars(tileCash);
  board->setPlayerPosition(0, true);
  board->refreshStarPileText(0);
  board->refreshCoinsText(coins);
  board->refreshCollectedDollarsText(collectedDollars);
  board->refreshSavedDollarsText(0);
  for (const auto& building : buildings) {
    building->setLevel(0);
    building->setCost(firstBuildingCost);
  }
  refreshBuildings();
  vaultBadge->setValue(UIScreenVault::chestsPerVisit);
}

void DiceBoardDriver::update() {
  // Landing is the change from moving to still between two frames, so land runs once per walk.
  if (wasMoving_ && !board->playerMoving) land();
  wasMoving_ = board->playerMoving;
  const bool vaultEmptied = vault->gameObject().activeSelf() && vault->openedChestCount >= UIScreenVault::chestsPerVisit;
  // vaultClosing_ holds the last frame's state, so the delayed call is scheduled once per
  // emptying, not every frame.
  if (vaultEmptied && !vaultClosing_) invoke("closeVault", vaultCloseDelay);
  vaultClosing_ = vaultEmptied;
}

void DiceBoardDriver::rollDice() {
  if (throwInPlay_ || board->playerMoving) return;
  DiceRoller& roller = *diceRoller;
  throwInPlay_ = true;
  roller.roll(2, 2, 13, [self = engine::Ref<DiceBoardDriver>(this)](int total) {
    DiceBoardDriver* live = self.get();
    if (!live) return;
    live->rollText->text = "You rolled " + std::to_string(total);
    const int from = live->board->currentPlayerPosition;
    // From tile 25 a total of 7 gives 32 % 28 = 4.
    live->board->performPlayerMovement(from, (from + total) % tilesPerLoop);
  });
}

void DiceBoardDriver::upgradeBuilding(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= buildings.size()) return;
  Building& building = *buildings[index];
  const int topLevel = static_cast<int>(building.buildingLevels.size()) - 1;
  if (coins < building.cost || building.level >= topLevel) return;
  coins -= building.cost;
  building.setLevel(building.level + 1);
  // With the default first cost of 20 the steps cost 20, 40, 80.
  building.setCost(building.cost * 2);
  board->refreshCoinsText(coins);
  refreshBuildings();
}

void DiceBoardDriver::closeVault() {
  vault->hide();
  vaultBadge->setValue(0);
}

void DiceBoardDriver::land() {
  throwInPlay_ = false;
  const GameBoardTile& tile = *board->tiles[board->currentPlayerPosition];
  if (tile.dollarValue > 0) {
    collectedDollars += tile.dollarValue;
    board->refreshCollectedDollarsText(collectedDollars);
    CardRevealController::instance.ifAlive([&](CardRevealController& cardReveal) { cardReveal.show("dollars"); });
  }
  board->refreshBoardDollars();
  coins += coinsPerMove;
  board->refreshCoinsText(coins);
  refreshBuildings();
}

void DiceBoardDriver::refreshBuildings() {
  for (const auto& building : buildings) building->refreshAffordability(coins);
}
