#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// A fish of the fish game: the player's grows by score, an opponent has a score to beat.
class Fish : public engine::Component {
 public:
  static constexpr int minOpponentScore = 7;
  // Excluded.
  static constexpr int maxOpponentScore = 38;

  bool isPlayerFish = false;
  int score = 0;
  engine::Ref<engine::Text> scoreText;

  void start() override;
  void addScore(int extraScore);
};
