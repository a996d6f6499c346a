/*
 * Adds points to the player's fish, then switches off the opponents whose score lies in the range
 * just crossed.
 */
#include "Source/FishGame.h"

#include "Engine/Core/GameObject.h"

void FishGame::addScore(int score) {
  const int old = playerFish->score;
  playerFish->addScore(score);
  // Going from 5 to 12 eats scores 5 to 11; an opponent with 12 stays.
  eatOpponents(old, playerFish->score);
}

void FishGame::eatOpponents(int min, int max) {
  for (const auto& opponent : opponents) {
    if (min <= opponent->score && opponent->score < max) opponent->gameObject().setActive(false);
  }
}
