/*
 * Simulates a whole coin throw inside one call, then plays the recording back over later frames.
 * spinCoins launches the bodies, records their poses and turns the meshes to the wanted faces;
 * update then moves the replay objects along the recorded steps. Bodies, meshes and replay objects
 * are matched by index.
 */
#include "Source/CoinsWrapper.h"

#include <algorithm>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Source/ThrowSetup.h"

CoinsWrapper::CoinsWrapper() : coinPositions(maxCoins) {}

void CoinsWrapper::start() {
  // The world must not advance by itself, as the throw is stepped through ThrowSetup::record.
  engine::PhysicsWorld::of(engine::Engine::current()).autoSimulation = false;
  for (int i = 0; i < maxCoins; ++i) {
    coinPositions[i].assign(maxSimulations, CoinPosition{});
    const engine::RigidBody* body = i < static_cast<int>(coinRigidBody.size()) ? coinRigidBody[i].get() : nullptr;
    const engine::Transform3D* placement = body ? engine::Transform3D::of(body->gameObject()) : nullptr;
    // Kept so that launch can put the coin back where it began before each throw.
    if (placement) coinOriginalPosition[i] = placement->localPosition;
  }
  hideCoins();
}

void CoinsWrapper::update() {
  if (!playbackSimulation) return;
  currentSimulationTime += engine::Time::deltaTime();
  // At 90 recorded steps of 0.03 seconds per second, the replay runs 2.7 times as fast as the
  // simulated motion.
  placeReplay(ThrowSetup::replayStep(currentSimulationTime, replayStepsPerSecond, numSimulationFrames, playbackSimulation));
}

// A coin needs a body, a mesh and a replay object, so the shortest list sets the number: 10
// bodies, 8 meshes and 10 replay objects give 8 coins.
int CoinsWrapper::spinnableCoins() const {
  return static_cast<int>(std::min({coinRigidBody.size(), coinMeshTransform.size(), coinReplayTransform.size(),
                                    static_cast<std::size_t>(maxCoins)}));
}

void CoinsWrapper::spinCoins(int winningCoins) {
  const int count = spinnableCoins();
  numSimulatedCoins = count;
  for (std::size_t k = 0; k < coinRigidBody.size(); ++k) {
    if (coinRigidBody[k]) coinRigidBody[k]->gameObject().setActive(static_cast<int>(k) < count);
  }
  launch(count);
  record(count);
  currentSimulationTime = 0;
  playbackSimulation = true;
  // Has to follow record, because the face to correct is read from the pose in which the body
  // ended.
  if (winningCoins >= 0 && count > 0) forceFaces(count, winningCoins);
  // Puts the coins at the first recorded step at once, without waiting for the next update.
  placeReplay(0);
}

void CoinsWrapper::launch(int count) {
  for (int k = 0; k < count; ++k) {
    engine::RigidBody& body = *coinRigidBody[k];
    body.setLocalPosition(coinOriginalPosition[k]);
    body.setLinearVelocity({engine::Random::shared().range(-1.0f, 1.0f), -8, 1});
    body.setAngularVelocity(ThrowSetup::spinAxis(2) * ThrowSetup::spinSpeed(count, 3.5f, 7.5f));
    body.setRotation(ThrowSetup::randomOrientation());
    // Clears the turn left by the previous throw, which would otherwise show when the faces are
    // not forced.
    coinMeshTransform[k]->localRotation = engine::Quaternion::identity();
  }
}

void CoinsWrapper::record(int count) {
  numSimulationFrames = ThrowSetup::record(engine::PhysicsWorld::of(engine::Engine::current()), coinRigidBody, count,
                                           maxSimulations, stepSeconds, coinPositions);
}

void CoinsWrapper::forceFaces(int count, int winningCoins) {
  std::vector<bool> winners(static_cast<std::size_t>(count));
  // Marks the first winningCoins entries and then shuffles them: 2 of 5 starts as two winners and
  // three losers. A number above count makes every coin a winner.
  for (int k = 0; k < count; ++k) winners[k] = k < winningCoins;
  ThrowSetup::shuffleFlags(winners, 30);
  for (int k = 0; k < count; ++k) {
    const engine::Quaternion turn = convertFaceValueToQuarternion(faceValueOfCoin(*coinRigidBody[k]), winners[k] ? 1 : 0);
    if (!turn.isZero()) coinMeshTransform[k]->localRotation = turn;
  }
}

void CoinsWrapper::placeReplay(int step) {
  ThrowSetup::placeReplay(coinReplayTransform, coinPositions, numSimulatedCoins, step);
}

void CoinsWrapper::showDice(int count) { ThrowSetup::showReplays(coinReplayTransform, count); }

void CoinsWrapper::hideCoins() { ThrowSetup::showReplays(coinReplayTransform, 0); }

engine::Quaternion CoinsWrapper::convertFaceValueToQuarternion(int original, int newFaceValue) {
  const auto isFace = [](int face) { return face == 0 || face == 1; };
  if (!isFace(original) || !isFace(newFaceValue)) return engine::Quaternion::zero();
  // Half a turn about z reverses the coin's y axis, the axis that faceValueOfCoin measures.
  return original == newFaceValue ? engine::Quaternion::identity() : engine::Quaternion::angleAxis(180, {0, 0, 1});
}

int CoinsWrapper::faceValueOfCoin(const engine::RigidBody& coin) const {
  const engine::Vector3 towards = camera ? camera->forward() : engine::Vector3{0, 0, 1};
  // A y axis pointing along the camera's view, at 0 degrees, is face 0; pointing back at the
  // camera, at 180, is face 1. Exactly 90 counts as 0.
  return ThrowSetup::angleBetween(coin.rotation().rotate({0, 1, 0}), towards) > 90 ? 1 : 0;
}
