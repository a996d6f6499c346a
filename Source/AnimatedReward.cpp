/*
 * Flies a reward icon to its target in two overlapping stages. initialise measures the start, the
 * burst point, the target and its size once, so it must run before update, and a target that moves
 * later is not followed. update eases the icon outwards and, from the middle of the burst, blends
 * that moving point towards the target. When the homing stage is complete, land removes the icon
 * and pulses the target.
 */
#include "Source/AnimatedReward.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Source/Interpolate.h"
#include "Source/PlayFabHUB.h"

namespace {

// Stretches the burst distance from 150 to 250 up to 225 to 375.
constexpr float collectionBurstScale = 1.5f;

float draw(float min, float max) { return engine::Random::shared().range(min, max); }

}  // namespace

void AnimatedReward::start() { originalSizeDelta = rt->sizeDelta; }

void AnimatedReward::initialise(engine::RectTransform& startRT, engine::RectTransform& targetRT,
                                bool burstVelocity, float burstScale) {
  destinationRT = targetRT;
  rt->setPosition(startRT.position());
  startPos = rt->position();
  if (burstVelocity) {
    const engine::Vector3 direction = engine::Vector3{draw(-1, 1), draw(-1, 1), 0}.normalized();
    const float distance = draw(150, 250);
    // The burst offset is in anchored units, so the icon is moved there briefly to read the
    // matching position() and is then put back at its start.
    rt->anchoredPosition += (direction * (distance * burstScale)).xy();
  }
  burstPos = rt->position();
  rt->setPosition(startPos.xy());
  targetSizeDelta = targetRT.size();
  endPos = targetRT.position();
  drawFlightTimes(burstVelocity);
  // Stays empty when the target has no PulseRT, and land then skips the pulse.
  targetPulseRT = targetRT.gameObject().getComponent<PulseRT>();
  drawAnimationSpeed();
  if (!spriteAnimation.empty()) {
    animating = true;
    animationTime = 0;
  }
}

void AnimatedReward::initialiseSatoshiCollection(engine::RectTransform& startRT,
                                                 engine::RectTransform& targetRT, bool burstVelocity) {
  initialise(startRT, targetRT, burstVelocity, collectionBurstScale);
  drawFlightTimes(burstVelocity);
}

void AnimatedReward::initialiseGemCollection(engine::RectTransform& startRT, engine::RectTransform& targetRT,
                                             bool burstVelocity) {
  initialiseSatoshiCollection(startRT, targetRT, burstVelocity);
}

void AnimatedReward::drawFlightTimes(bool burstVelocity) {
  // Zero stands for no burst; update tests for it before dividing.
  burstSeconds = burstVelocity ? draw(0.7f, 0.9f) : 0;
  homeSeconds = draw(0.7f, 0.9f);
}

// Homing starts halfway through the burst, so only half the burst time counts: 0.8 and 0.8 seconds
// give 0.4 + 0.8 = 1.2.
float AnimatedReward::getTotalLifeTime() const { return burstSeconds / 2 + homeSeconds; }

void AnimatedReward::update() {
  const float dt = engine::Time::deltaTime();
  // Without a burst the burst counts as complete from the first frame: home starts at once.
  burstTime = burstSeconds > 0 ? burstTime + dt / burstSeconds : 1;
  float home = 0;
  if (burstTime > 0.5f) {
    homeAnimTime = std::clamp(homeAnimTime + dt / homeSeconds, 0.0f, 1.0f);
    home = Interpolate::easeInCubic(0, 1, homeAnimTime);
  }
  const float burst = std::clamp(Interpolate::easeOutQuad(0, 1, std::clamp(burstTime, 0.0f, 1.0f)), 0.0f, 1.0f);
  const engine::Vector3 outward = startPos + (burstPos - startPos) * burst;
  // The homing blend starts from the current burst point, which avoids a jump between the stages.
  // At home = 1 the outward part cancels out and the icon sits exactly on endPos.
  rt->setPosition((outward + (endPos - outward) * home).xy());
  // Follows homeAnimTime, so the size stays unchanged until homing begins.
  rt->sizeDelta = originalSizeDelta + (targetSizeDelta - originalSizeDelta) * Interpolate::easeInBack(0, 1, homeAnimTime);
  if (animating) advanceAnimation(dt);
  if (homeAnimTime >= 1) land();
}

void AnimatedReward::land() {
  engine::GameObject::destroy(&gameObject());
  PlayFabHUB::instance.ifAlive(&PlayFabHUB::playLightHaptic);
  if (targetPulseRT) targetPulseRT->beginPulse();
}
