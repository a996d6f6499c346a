#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Source/Fish.h"

// The fish game: the player's fish eats every opponent whose score it passes.
class FishGame : public engine::Component {
 public:
  engine::Ref<Fish> playerFish;
  std::vector<engine::Ref<Fish>> opponents;

  void addScore(int score);
  // Eats the opponents scoring at least min and less than max.
  void eatOpponents(int min, int max);
};
