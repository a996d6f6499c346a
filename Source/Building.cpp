/*
 * Switches a building's pictures and badges to match its level, damage and cost. The setters read
 * playerIsAttacking when they are called, so it has to be set before them. Awake hides the effects
 * and badges, and the setters then bring back what applies.
 */
#include "Source/Building.h"

#include <cstddef>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/UI/Color.h"

void Building::awake() {
  originalPos = rt->anchoredPosition;
  for (const auto* object : {&damagedFX, &repairBadge, &targetBadge, &costBadge, &zeroImage}) (*object)->setActive(false);
  levelText->gameObject().setActive(false);
  setDestroyed(false);
}

void Building::setDestroyed(bool isDestroyed) {
  destroyed = isDestroyed;
  if (!playerIsAttacking) repairBadge->setActive(destroyed);
  damagedFX->setActive(destroyed);
}

void Building::setLevel(int buildingLevel) {
  // A level without a look is refused before anything changes; with four looks, 0 to 3 are
  // accepted.
  if (buildingLevel < 0 || static_cast<std::size_t>(buildingLevel) >= buildingLevels.size()) {
    engine::Log::error("Building: no level " + std::to_string(buildingLevel) + " of " +
                       std::to_string(buildingLevels.size()));
    return;
  }
  for (const auto& look : buildingLevels) look->setActive(false);
  level = buildingLevel;
  buildingLevels[level]->setActive(true);
  if (level != 0) {
    zeroImage->setActive(false);
    buildingImage->setActive(true);
    if (playerIsAttacking) targetBadge->setActive(true);
    return;
  }
  // Level 0 has nothing to attack, so the target badge stays off and the zero image shows only
  // outside an attack.
  zeroImage->setActive(!playerIsAttacking);
  buildingImage->setActive(false);
  targetBadge->setActive(false);
}

void Building::setCost(int upgradeCost) {
  cost = upgradeCost;
  costText->text = std::to_string(cost);
  costBadge->setActive(!playerIsAttacking);
}

void Building::refreshAffordability(int playerCoins) {
  // Compares with the cost last given to setCost; exactly enough coins counts as affordable and
  // shows white.
  costText->color = playerCoins >= cost ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}
