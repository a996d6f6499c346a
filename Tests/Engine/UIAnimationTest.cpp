/*
 * Runs an Animator and a ParticleSystem in a loaded scene and moves game time on through the
 * harness, checking what has played after each stretch. Components are made inside the scene
 * loader and driven through the pointers it leaves behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/ParticleSystem.h"
#include "Support/Harness.h"

namespace {

TEST(UIAnimationTest, AnimatorPlaysAStateForItsDurationWhileEnabled) {
  testing_support::Harness harness;
  engine::Animator* animator = nullptr;
  std::vector<float> poses;
  harness.loadScene([&](engine::Scene& scene) {
    animator = &scene.createObject("Popup").addComponent<engine::Animator>();
    animator->addState("GameOverPopup", 0.5f, [&poses](engine::GameObject&, float t) { poses.push_back(t); });
  });
  // An unknown state name is ignored and leaves the current state empty.
  animator->play("Missing");
  EXPECT_EQ(animator->currentState(), "");
  animator->play("GameOverPopup");
  EXPECT_TRUE(animator->isPlaying());
  harness.advance(0.25);
  // A quarter second of a half-second state is 0.5; the tolerance leaves room for frame steps.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.05f);
  animator->setEnabled(false);
  harness.advance(1);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.05f) << "a disabled animator holds";
  animator->setEnabled(true);
  harness.advance(1);
  EXPECT_FALSE(animator->isPlaying());
  // The callback gets exactly 0 first and exactly 1 last, although time runs past the end.
  EXPECT_EQ(poses.front(), 0);
  EXPECT_EQ(poses.back(), 1);
}

TEST(UIAnimationTest, ParticleBurstEndsAfterItsLifetime) {
  testing_support::Harness harness;
  engine::ParticleSystem* burst = nullptr;
  harness.loadScene([&burst](engine::Scene& scene) {
    burst = &scene.createObject("Burst").addComponent<engine::ParticleSystem>();
    burst->burstCount = 12;
    burst->startLifetime = 0.5f;
  });
  EXPECT_FALSE(burst->isPlaying());
  burst->play();
  EXPECT_EQ(burst->particles().size(), 12u);
  harness.advance(0.1);
  EXPECT_GT(engine::Vector2::distance(burst->particles().front().position, {}), 10.0f) << "particles fly out";
  // The total is now 0.6 seconds, past the lifetime of 0.5.
  harness.advance(0.5);
  EXPECT_FALSE(burst->isPlaying());
}

}  // namespace
