/*
 * Spawns reward icons under its own object and sends them towards a target counter, while update
 * runs a separate fade of the dark background. Each spawn method instantiates a template through
 * spawnIcon and starts the icon's flight from rt, which awake must have set first. The gravity
 * coins are the exception: they are instantiated without a target.
 */
#include "Source/RewardController.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Source/AnimatedReward.h"
#include "Source/Interpolate.h"

namespace {

constexpr float longestFirstLanding = 2;
constexpr float darkBGFadeSeconds = 1.6f;

AnimatedReward& spawnIcon(const ObjectTemplate& prefab, engine::GameObject& parent) {
  engine::GameObject& icon = prefab.instantiate(parent);
  AnimatedReward* reward = icon.getComponent<AnimatedReward>();
  // Callers use the returned reference at once, so a template lacking the component fails here
  // instead of through a null pointer.
  if (!reward) throw std::logic_error("a reward icon template carries no AnimatedReward");
  return *reward;
}

}  // namespace

void RewardController::awake() {
  instance = this;
  rt = engine::RectTransform::of(gameObject());
  if (darkBG) darkBG->gameObject().setActive(false);
}

void RewardController::update() {
  if (darkBGAnimTime >= 1) return;
  // The clock runs from 0 to 1 over 1.6 seconds, so a frame of 0.4 seconds adds 0.25. It advances
  // even when no background is set.
  darkBGAnimTime = std::clamp(darkBGAnimTime + engine::Time::deltaTime() / darkBGFadeSeconds, 0.0f, 1.0f);
  if (!darkBG) return;
  // Alpha eases from 0.6 to 0, and the image is switched off once the clock reaches 1.
  darkBG->color = {0, 0, 0.25490198f, Interpolate::easeInCubic(0.6f, 0, darkBGAnimTime)};
  if (darkBGAnimTime >= 1) darkBG->gameObject().setActive(false);
}

float RewardController::spawnSatoshiReward(int count) {
  // Starting at the cap bounds the result: lifetimes of 1.8, 1.5 and 2.3 return 1.5, while a count
  // of zero returns 2.
  float firstLanding = longestFirstLanding;
  for (int i = 0; i < count; ++i) {
    AnimatedReward& coin = spawnIcon(satoshiRewardPrefab, gameObject());
    // The flag is false for a lone coin and true for the coins of a larger group.
    coin.initialise(*rt, *satoshiRewardRT, count != 1, 1);
    firstLanding = std::min(firstLanding, coin.getTotalLifeTime());
  }
  return firstLanding;
}

void RewardController::spawnSatoshiCollection(int count) {
  // A count of 500 launches 30 icons; zero or less launches none.
  for (int i = 0; i < std::min(count, maxCollectionIcons); ++i) {
    spawnIcon(satoshiCollectionPrefab, gameObject()).initialiseSatoshiCollection(*rt, *satoshiWalletRT, true);
  }
}

void RewardController::spawnGemCollection(int count) {
  for (int i = 0; i < std::min(count, maxCollectionIcons); ++i) {
    spawnIcon(gemRewardPrefab, gameObject()).initialiseGemCollection(*rt, *gemBalanceRT, true);
  }
}

float RewardController::spawnSatoshiWithGravity(int count) {
  for (int i = 0; i < count; ++i) satoshiGravityPrefab.instantiate(gameObject());
  return 0;
}
