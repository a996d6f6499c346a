#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Vector3.h"

// A building of the dice board: upgraded level by level, destroyed and repaired, a target for an
// attacking player.
class Building : public engine::Component {
 public:
  bool destroyed = false;
  int level = 0;
  int cost = 0;
  engine::Ref<engine::RectTransform> rt;
  engine::Vector3 originalPos;
  engine::Ref<engine::GameObject> repairBadge;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> costBadge;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::GameObject> targetBadge;
  engine::Ref<engine::GameObject> buildingImage;
  engine::Ref<engine::GameObject> zeroImage;
  engine::Ref<engine::GameObject> damagedFX;
  // One look per level; the index is the level.
  std::vector<engine::Ref<engine::GameObject>> buildingLevels;
  bool playerIsAttacking = false;

  void awake() override;

  void setDestroyed(bool isDestroyed);
  void setLevel(int buildingLevel);
  void setCost(int upgradeCost);
  void refreshAffordability(int playerCoins);
};
