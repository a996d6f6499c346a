/*
 * Simulates a dice throw inside one call, then replays it with the wanted faces on top. rollDice
 * launches the bodies, records their poses, and turns each mesh by the difference between the face
 * that landed and the face wanted. update then moves the replay objects through the recording.
 * Bodies, meshes and replay objects are matched by index, and only the mesh turn decides which
 * number is seen.
 */
#include "Source/DiceWrapper.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Source/ThrowSetup.h"
#include "Source/SkinnableDice.h"
#include "Source/UI/ProgressBar.h"

namespace {

// Angles in degrees about the x, y and z axes.
struct Euler {
  float x;
  float y;
  float z;
};

// Row: the face on top after the simulation; column: the wanted face.
constexpr std::array<std::array<Euler, 6>, 6> faceTurns{{
    {{{0, 0, 0}, {0, 90, 0}, {0, 0, 90}, {0, 0, -90}, {0, -90, 0}, {0, 0, 180}}},
    {{{0, -90, 0}, {0, 0, 0}, {-90, 0, 0}, {90, 0, 0}, {0, 180, 0}, {0, 90, 0}}},
    {{{0, 0, -90}, {90, 0, 0}, {0, 0, 0}, {0, 0, 180}, {-90, 0, 0}, {0, 0, 90}}},
    {{{0, 0, 90}, {-90, 0, 0}, {180, 0, 0}, {0, 0, 0}, {90, 0, 0}, {0, 0, -90}}},
    {{{0, 90, 0}, {180, 0, 0}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 0}, {0, -90, 0}}},
    {{{0, 180, 0}, {0, -90, 0}, {0, 0, -90}, {0, 0, 90}, {0, 90, 0}, {0, 0, 0}}},
}};

}  // namespace

DiceWrapper::DiceWrapper() : dicePositions(maxDice) {}

void DiceWrapper::start() {
  // The world must not advance by itself, as the throw is stepped through ThrowSetup::record.
  engine::PhysicsWorld::of(engine::Engine::current()).autoSimulation = false;
  for (auto& row : dicePositions) row.assign(maxDiceSimulations, DicePosition{});
}

void DiceWrapper::update() {
  if (!playbackDiceSimulation) return;
  currentSimulationTime += engine::Time::deltaTime();
  placeReplay(ThrowSetup::replayStep(currentSimulationTime, replayStepsPerSecond, numSimulationFrames, playbackDiceSimulation));
}

int DiceWrapper::throwableDice(int numDice) const {
  const std::size_t limit = std::min({diceRigidBody.size(), diceMeshTransform.size(), diceReplayTransform.size(),
                                      static_cast<std::size_t>(maxDice)});
  // The shortest list caps the throw: with 5 bodies, 5 meshes and 4 replay objects, a request for
  // 6 gives 4. A negative request gives 0.
  return std::clamp(numDice, 0, static_cast<int>(limit));
}

void DiceWrapper::rollDice(int numDice, int rollValue, int winningDice) {
  const int count = throwableDice(numDice);
  numSimulatedDice = count;
  for (std::size_t j = 0; j < diceRigidBody.size(); ++j) {
    // Also switches the needed bodies back on, since the previous roll ended by switching them all
    // off.
    if (diceRigidBody[j]) diceRigidBody[j]->gameObject().setActive(static_cast<int>(j) < count);
  }
  launch(count);
  record(count);
  currentSimulationTime = 0;
  playbackDiceSimulation = true;
  // A sum takes precedence over a number of winners. With rollValue below 1 and winningDice below
  // 0 the simulated faces stay.
  if (rollValue >= 1) {
    forceSum(count, rollValue);
  } else if (winningDice >= 0) {
    forceWinners(count, winningDice);
  }
  placeReplay(0);
  showDice(count);
  // The bodies have served their purpose once the poses are recorded and the landed faces read;
  // from here the replay objects show the throw.
  for (const auto& body : diceRigidBody) {
    if (body) body->gameObject().setActive(false);
  }
}

void DiceWrapper::launch(int count) {
  const engine::Vector3 spawn = diceSpawnTransform ? diceSpawnTransform->localPosition : engine::Vector3{};
  const engine::Vector3 ceiling = diceSpawnTransformCeiling ? diceSpawnTransformCeiling->localPosition : engine::Vector3{};
  for (int j = 0; j < count; ++j) {
    engine::RigidBody& body = *diceRigidBody[j];
    // One or two dice start from the spawn point, three or more from the ceiling point; an unset
    // point counts as the origin.
    body.setLocalPosition(ThrowSetup::spawnOffset(count, j) + (count <= 2 ? spawn : ceiling));
    body.setLinearVelocity(ThrowSetup::launchVelocity(count, j));
    const engine::Vector3 axis = ThrowSetup::spinAxis(1);
    body.setAngularVelocity(axis * ThrowSetup::spinSpeed(count, 1.5f, 4.5f));
    body.setRotation(ThrowSetup::randomOrientation());
    // Clears the previous roll's turn, so an unforced throw shows the face it landed on.
    diceMeshTransform[j]->localRotation = engine::Quaternion::identity();
  }
}

void DiceWrapper::record(int count) {
  numSimulationFrames = ThrowSetup::record(engine::PhysicsWorld::of(engine::Engine::current()), diceRigidBody, count,
                                           maxDiceSimulations, stepSeconds, dicePositions);
}

// Draws each face within the range that still lets the remaining dice reach the sum. For 9 with
// two dice the first draws from 3 to 6; if it takes 4, the last has low and high both 5. A sum out
// of reach ends at the nearest possible one: 15 with two dice gives 6 and 6.
void DiceWrapper::forceSum(int count, int rollValue) {
  int remaining = rollValue;
  for (int k = 0; k < count; ++k) {
    const int after = count - 1 - k;
    const int low = std::clamp(remaining - 6 * after, 1, 6);
    const int high = std::clamp(remaining - after, 1, 6);
    // The upper bound of range is exclusive, hence the + 1.
    const int wanted = engine::Random::shared().range(low, high + 1);
    remaining -= wanted;
    turnMesh(k, wanted);
  }
}

void DiceWrapper::forceWinners(int count, int winningDice) {
  if (count == 0) return;
  std::vector<bool> winners(static_cast<std::size_t>(count));
  // A winningDice above count makes every die a winner; winners show 6 and the others 1.
  for (int k = 0; k < count; ++k) winners[k] = k < winningDice;
  ThrowSetup::shuffleFlags(winners, 10);
  for (int k = 0; k < count; ++k) turnMesh(k, winners[k] ? 6 : 1);
}

void DiceWrapper::turnMesh(int index, int wantedFace) {
  // Reads the body's resting pose, so it must run after record and before the next launch. Only
  // the mesh turns, leaving the recorded path as it was.
  const engine::Quaternion turn = convertFaceValueToQuarternion(faceValueOfDice(*diceRigidBody[index]), wantedFace);
  if (turn.isZero()) {
    engine::Log::error("dice: no turn shows face " + std::to_string(wantedFace));
    return;
  }
  diceMeshTransform[index]->localRotation = turn;
}

void DiceWrapper::placeReplay(int step) {
  ThrowSetup::placeReplay(diceReplayTransform, dicePositions, numSimulatedDice, step);
}

void DiceWrapper::showDice(int count) { ThrowSetup::showReplays(diceReplayTransform, count); }

void DiceWrapper::hideDice() { ThrowSetup::showReplays(diceReplayTransform, 0); }

void DiceWrapper::movePlayer() { hideDice(); }

void DiceWrapper::refreshRemainingDice(int remainingDice) {
  // The cast avoids integer division, which would give 0 for anything below 50; 20 dice give 0.4
  // and "20 / 50".
  if (diceProgressBar) diceProgressBar->setProgress(static_cast<float>(remainingDice) / 50, std::to_string(remainingDice) + " / 50");
}

void DiceWrapper::setDiceSkin(const std::string& diceSkin) {
  for (const auto& dice : skinnableDice) {
    if (!dice) continue;
    if (diceSkin == "dollarDice") {
      dice->setDollarDice(true);
    } else {
      dice->setSkin("default");
    }
  }
}

engine::Quaternion DiceWrapper::convertFaceValueToQuarternion(int original, int newFaceValue) {
  // The all-zero quaternion is no rotation, so callers can tell a refused face from the identity
  // that means no turn is needed.
  if (original < 1 || original > 6 || newFaceValue < 1 || newFaceValue > 6) return engine::Quaternion::zero();
  // Faces count from 1 and the table from 0: landed 1 and wanted 6 read row 0, column 5, half a
  // turn about z.
  const Euler& turn = faceTurns[original - 1][newFaceValue - 1];
  return engine::Quaternion::euler(turn.x, turn.y, turn.z);
}

int DiceWrapper::faceValueOfDice(const engine::RigidBody& dice) const {
  const engine::Vector3 up = planeTransform ? planeTransform->up() : engine::Vector3{0, 1, 0};
  const engine::Quaternion pose = dice.rotation();
  const auto angle = [&up](engine::Vector3 axis) { return ThrowSetup::angleBetween(axis, up); };
  const float x = angle(pose.rotate({1, 0, 0}));
  const float y = angle(pose.rotate({0, 1, 0}));
  const float z = angle(pose.rotate({0, 0, 1}));
  // Opposite faces share an axis, so one is its angle to up and the other 180 minus that. With x
  // at 88, y at 5 and z at 91 degrees the list is 88, 91, 175, 5, 89, 92; the smallest is at index
  // 3, so face 4 is on top. The order must match the rows of faceTurns.
  const std::array<float, 6> candidates{x, z, 180 - y, y, 180 - z, 180 - x};
  return static_cast<int>(std::min_element(candidates.begin(), candidates.end()) - candidates.begin()) + 1;
}
