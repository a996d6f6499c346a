#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Space/Quaternion.h"
#include "Engine/Space/Transform3D.h"
#include "Engine/UI/Vector3.h"
#include "Source/ThrowSetup.h"

class ProgressBar;
class SkinnableDice;

// One die's pose at one recorded step; the coins record the same.
using DicePosition = ThrowSetup::Pose;

// Throws up to four dice: the whole throw is simulated inside the call on the dice bodies, each
// visible die's mesh is turned once so that the asked face lies where the simulated top face came
// to rest, and the visible replay dice then follow the recorded poses, faster than real time.
class DiceWrapper : public engine::Component {
 public:
  static constexpr int maxDiceSimulations = 1000;
  static constexpr int maxDice = 4;
  static constexpr float stepSeconds = 0.03f;
  static constexpr float replayStepsPerSecond = 180;

  engine::Ref<engine::Transform3D> diceSpawnTransform;
  engine::Ref<engine::Transform3D> diceSpawnTransformCeiling;
  engine::Ref<engine::Transform3D> planeTransform;
  std::vector<engine::Ref<engine::RigidBody>> diceRigidBody;
  std::vector<engine::Ref<engine::Transform3D>> diceMeshTransform;
  std::vector<engine::Ref<engine::Transform3D>> diceReplayTransform;
  std::vector<engine::Ref<SkinnableDice>> skinnableDice;
  engine::Ref<engine::Component> gameBoard;
  engine::Ref<ProgressBar> diceProgressBar;
  int frameSkipper = 0;
  bool recordingDiceRolls = false;
  bool playbackDiceSimulation = false;
  int numSimulationFrames = 0;
  float currentSimulationTime = 0;
  int numSimulatedDice = 0;
  std::vector<std::vector<DicePosition>> dicePositions;

  DiceWrapper();

  void start() override;
  void update() override;

  // rollValue >= 1: the dice add up to it; else winningDice >= 0 of them show 6 and the rest 1;
  // else the faces stay as simulated.
  void rollDice(int numDice, int rollValue, int winningDice);
  bool simulationPlaying() const { return playbackDiceSimulation; }
  void showDice(int count);
  void hideDice();
  void movePlayer();
  void refreshRemainingDice(int remainingDice);
  void setDiceSkin(const std::string& diceSkin);
  // The turn that carries the wanted face's axis onto the axis of the face on top; all zero
  // for a face outside 1..6.
  static engine::Quaternion convertFaceValueToQuarternion(int original, int newFaceValue);

 private:
  int faceValueOfDice(const engine::RigidBody& dice) const;
  int throwableDice(int numDice) const;
  void launch(int count);
  void record(int count);
  void forceSum(int count, int rollValue);
  void forceWinners(int count, int winningDice);
  void turnMesh(int index, int wantedFace);
  void placeReplay(int step);
};
