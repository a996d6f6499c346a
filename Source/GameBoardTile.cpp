/*
 * During a walk, each update compares the avatar's distance with the tile's original position and
 * presses the tile when it comes near. A press starts two independent animations, the tile's dip
 * and the coin's flight, which update advances on clocks running from 0 to 1. Cash is kept as a
 * value apart from its visibility, so hiding it loses nothing.
 */
#include "Source/GameBoardTile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/Time.h"
#include "Source/DollarNote.h"
#include "Source/GameBoard.h"
#include "Source/Interpolate.h"

void GameBoardTile::awake() {
  rt = engine::RectTransform::of(gameObject());
  // Both rest positions are taken before anything moves: the board's path runs through the first,
  // and the dip is measured from the second.
  originalPosition = rt->anchoredPosition;
  originalTilePosition = tileRT->anchoredPosition;
}

void GameBoardTile::update() {
  if (gameBoard && gameBoard->playerMoving) checkStepOn();
  if (pressed) dip();
  if (animateCoinFlip) flipCoin();
}

void GameBoardTile::initialiseFromType(const std::string& t) {
  if (t == "CP") tileImage->color = checkpointTint;
  if (t == "ST") tileImage->color = starTint;
}

void GameBoardTile::press() {
  playerSteppedOnMe = true;
  pressAnimTime = 0;
  pressed = true;
  animateCoinFlip = true;
  animateCoinFlipTime = 0;
  coinFlipRT->gameObject().setActive(true);
}

void GameBoardTile::setCashVisible(bool visible) {
  if (canHoldDollars) tileDollars->setActive(visible);
}

void GameBoardTile::setDollarValue(int value) {
  dollarValue = value;
  setCashVisible(value != 0);
}

void GameBoardTile::setTileIndex(int index) { dollarNote->setTileIndex(index); }

void GameBoardTile::reskinForPlayer() {
  // Setting the same value again brings back cash that the rival skin had hidden, unless it is 0.
  setDollarValue(dollarValue);
  tileObject->setActive(true);
}

void GameBoardTile::reskinForRivalPlayer() {
  setCashVisible(false);
  tileObject->setActive(false);
}

void GameBoardTile::reskinForVisitingPlayer() { tileObject->setActive(true); }

void GameBoardTile::checkStepOn() {
  const engine::Vector3 avatar = gameBoard->playerAvatarTransform->anchoredPosition;
  const float distance = (originalPosition - avatar).magnitude();
  // The flag allows one press per visit; it drops once the avatar is more than 20 units away, so a
  // later pass presses again.
  if (distance < stepOnDistance && !playerSteppedOnMe) press();
  if (distance > stepOnDistance && playerSteppedOnMe) playerSteppedOnMe = false;
}

void GameBoardTile::dip() {
  pressAnimTime = std::clamp(pressAnimTime + engine::Time::deltaTime() / pressSeconds, 0.0f, 1.0f);
  // The sine takes the tile down and back up as q goes from 0 to 1, deepest at 20 units for q =
  // 0.5. The ease-out reaches that point early, so the tile sinks fast and rises slowly.
  const float q = Interpolate::easeOutQuint(0, 1, pressAnimTime);
  const engine::Vector3 sunk = originalTilePosition - engine::Vector3{0, pressDepth * std::sin(std::numbers::pi_v<float> * q), 0};
  tileRT->anchoredPosition = sunk.xy();
  if (pressAnimTime >= 1) pressed = false;
}

void GameBoardTile::flipCoin() {
  animateCoinFlipTime = std::clamp(animateCoinFlipTime + engine::Time::deltaTime() / coinFlipSeconds, 0.0f, 1.0f);
  // The coin starts at height 300, peaks at 400 halfway and is back at 300 when it is hidden.
  coinFlipRT->anchoredPosition = {0, coinFlipBase + coinFlipHeight * std::sin(std::numbers::pi_v<float> * animateCoinFlipTime)};
  if (animateCoinFlipTime >= 1) {
    animateCoinFlip = false;
    coinFlipRT->gameObject().setActive(false);
  }
}
