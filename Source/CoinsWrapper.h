#pragma once

#include <array>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Space/Camera.h"
#include "Engine/Space/Quaternion.h"
#include "Engine/Space/Transform3D.h"
#include "Engine/UI/Vector3.h"
#include "Source/ThrowSetup.h"

// One coin's pose at one recorded step; the dice record the same.
using CoinPosition = ThrowSetup::Pose;

// Spins up to ten coins the way the dice roller throws dice: simulated inside the call,
// each visible coin's mesh turned once to show the asked face, then replayed.
class CoinsWrapper : public engine::Component {
 public:
  static constexpr int maxSimulations = 200;
  static constexpr int maxCoins = 10;
  static constexpr float stepSeconds = 0.03f;
  static constexpr float replayStepsPerSecond = 90;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform3D> coinSpawnTransform;
  engine::Ref<engine::Transform3D> planeTransform;
  std::vector<engine::Ref<engine::RigidBody>> coinRigidBody;
  std::vector<engine::Ref<engine::Transform3D>> coinMeshTransform;
  std::vector<engine::Ref<engine::Transform3D>> coinReplayTransform;
  std::array<engine::Vector3, maxCoins> coinOriginalPosition{};
  engine::Ref<engine::Component> gameBoard;
  bool playbackSimulation = false;
  int numSimulationFrames = 0;
  float currentSimulationTime = 0;
  int numSimulatedCoins = 0;
  std::vector<std::vector<CoinPosition>> coinPositions;

  CoinsWrapper();

  void start() override;
  void update() override;

  // winningCoins >= 0 of the coins show face 1, the rest face 0; below 0 the faces stay as simulated.
  void spinCoins(int winningCoins);
  bool simulationPlaying() const { return playbackSimulation; }
  void showDice(int count);
  void hideCoins();
  // Identity for the same face, half a turn about z for the other; all zero for a face not 0 or 1.
  static engine::Quaternion convertFaceValueToQuarternion(int original, int newFaceValue);

 private:
  int faceValueOfCoin(const engine::RigidBody& coin) const;
  int spinnableCoins() const;
  void launch(int count);
  void record(int count);
  void forceFaces(int count, int winningCoins);
  void placeReplay(int step);
};
