/*
 * Drops a unit box onto a static table and checks how stepping, sleeping and activity of the
 * object affect it. Automatic simulation is switched off during set-up, so the tests decide when
 * time passes by calling step themselves; one test turns it on again to see frames move the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Space/Transform3D.h"
#include "Support/Harness.h"

namespace {

using engine::RigidBody;
using engine::Vector3;

// A static box table whose top lies at y = 0, and a unit box above it.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = &harness.loadScene([](engine::Scene&) {});
    // Switched off before the first body exists, because body() runs a frame and the box must
    // still be at y = 3 afterwards.
    world().autoSimulation = false;
    engine::GameObject& table = scene->createObject("Table");
    table.addComponent<engine::Transform3D>().localPosition = {0, -0.5f, 0};
    auto& top = table.addComponent<RigidBody>();
    top.shape = engine::ColliderShape::box({20, 1, 20});
    top.mass = 0;
    box = &body("Box", {0, 3, 0});
  }

  RigidBody& body(std::string name, Vector3 position) {
    engine::GameObject& object = scene->createObject(std::move(name));
    object.addComponent<engine::Transform3D>().localPosition = position;
    auto& added = object.addComponent<RigidBody>();
    added.shape = engine::ColliderShape::box({1, 1, 1});
    harness.frames(1);
    return added;
  }

  engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(harness.engine()); }

  // Answers the number of the step after which the box slept, or limit + 1 if it stayed awake, so
  // a result of at most 1000 means that it did fall asleep.
  int stepsUntilAsleep(int limit = 1000) {
    for (int step = 1; step <= limit; ++step) {
      world().step(0.03f);
      if (box->isSleeping()) return step;
    }
    return limit + 1;
  }

  testing_support::Harness harness;
  engine::Scene* scene = nullptr;
  RigidBody* box = nullptr;
};

TEST_F(PhysicsTest, AStepAdvancesByItsWholeLength) {
  // Free fall from rest in ten steps of 0.03 s: the integrator moves by g dt^2 (1 + 2 + ... + 10).
  for (int i = 0; i < 10; ++i) world().step(0.03f);
  // 9.81 * 0.0009 * 55 is about 0.49, so the box ends near 2.51, well above the table and still in
  // free fall.
  EXPECT_NEAR(box->position().y, 3 - 9.81f * 0.03f * 0.03f * 55, 1e-3f);
  EXPECT_NEAR(engine::Transform3D::of(box->gameObject())->position().y, box->position().y, 1e-5f);
}

TEST_F(PhysicsTest, WithAutomaticSteppingOffOnlyStepMovesTheWorld) {
  harness.frames(30);
  EXPECT_FLOAT_EQ(box->position().y, 3);
  world().autoSimulation = true;
  harness.frames(30);
  EXPECT_LT(box->position().y, 2);
}

TEST_F(PhysicsTest, ASleepingBodyThrownAgainIsAwakeAndFalls) {
  ASSERT_LE(stepsUntilAsleep(), 1000);
  // The box is 1 high and the table's top is at 0, so its centre rests at 0.5.
  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
  box->setLocalPosition({0, 3, 0});
  box->setRotation(engine::Quaternion::euler(20, 0, 0));
  box->setLinearVelocity({0, 1, 0});
  EXPECT_FALSE(box->isSleeping());
  world().step(0.03f);
  // One step at 1 m/s upwards, less the 0.29 m/s gravity takes, lifts the box to about 3.02; a
  // body left at its old resting place would be near 0.5.
  EXPECT_GT(box->position().y, 2.9f);
  EXPECT_GT(stepsUntilAsleep(), 1);
}

TEST_F(PhysicsTest, ABodyLeavesTheWorldWhileItsObjectIsInactive) {
  box->gameObject().setActive(false);
  for (int i = 0; i < 10; ++i) world().step(0.03f);
  // The same ten steps would have brought an active box down to about 2.51.
  EXPECT_FLOAT_EQ(box->position().y, 3);
  box->gameObject().setActive(true);
  box->setLinearVelocity({});
  for (int i = 0; i < 10; ++i) world().step(0.03f);
  EXPECT_LT(box->position().y, 3);
}

}  // namespace
