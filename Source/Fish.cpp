/*
 * Keeps a score and its label, which start hides until points are added; an opponent draws its
 * score from 7 to 37.
 */
#include "Source/Fish.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"

void Fish::start() {
  scoreText->gameObject().setActive(false);
  score = isPlayerFish ? 0 : engine::Random::shared().range(minOpponentScore, maxOpponentScore);
  scoreText->text = std::to_string(score);
}

void Fish::addScore(int extraScore) {
  score += extraScore;
  scoreText->gameObject().setActive(true);
  scoreText->text = std::to_string(score);
}
