/*
 * Throws dice and spins coins on the table scene and judges the outcome by where the faces end up
 * pointing. A dice throw is recorded inside rollDice, and the frames that follow replay the
 * record, so tests read the step count straight after the call and the final pose after
 * replayToTheEnd. Face values are worked out here from rotations instead of being asked of the
 * dice code. The last test draws the scene and counts white pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Space/Quaternion.h"
#include "Scenes/DiceTableScene.h"
#include "Source/CoinsWrapper.h"
#include "Source/DiceWrapper.h"
#include "Source/SkinnableDice.h"
#include "Source/ThrowSetup.h"
#include "Support/Harness.h"
#include "Support/Screenshot.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The axis of a die's own placement that points out of each face 1..6.
constexpr std::array<Vector3, 7> faceAxis{{{}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}};

// The face whose axis points most nearly up.
int faceOnTop(const Quaternion& rotation) {
  // Entry 0 of faceAxis is a zero vector that only makes indices match face values, so the search
  // begins at 1. With no rotation the axis of face 4, (0, 1, 0), is at angle 0 and the result is
  // 4; on a tie the lower face stays.
  int best = 1;
  for (int face = 2; face <= 6; ++face) {
    if (ThrowSetup::angleBetween(rotation.rotate(faceAxis[face]), {0, 1, 0}) <
        ThrowSetup::angleBetween(rotation.rotate(faceAxis[best]), {0, 1, 0})) {
      best = face;
    }
  }
  return best;
}

class DiceRollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) { links = DiceTableScene::build(scene); });
    harness.frames(1);
  }

  DiceWrapper& dice() { return *links.dice; }
  CoinsWrapper& coins() { return *links.coins; }

  void replayToTheEnd() {
    ASSERT_TRUE(harness.runUntil([this] { return !dice().simulationPlaying() && !coins().simulationPlaying(); }, 10));
  }

  // The faces the visible dice show, read from their meshes' world rotations.
  std::vector<int> shownFaces() {
    std::vector<int> faces;
    for (const auto& replay : dice().diceReplayTransform) {
      if (!replay->gameObject().activeSelf()) continue;
      const auto* mesh = replay->gameObject().findChild("Mesh")->getComponent<engine::Transform3D>();
      faces.push_back(faceOnTop(mesh->rotation()));
    }
    std::sort(faces.begin(), faces.end());
    return faces;
  }

  testing_support::Harness harness{7};
  DiceTableScene::Links links;
};

struct RollCase {
  std::string name;
  int numDice;
  int rollValue;
  int winningDice;
  // Sorted; empty when only the sum is fixed.
  std::vector<int> faces;
  int sum;
};

class DiceRollOutcomeTest : public DiceRollerTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(DiceRollOutcomeTest, TheVisibleDiceShowTheAskedOutcome) {
  const RollCase& roll = GetParam();
  dice().rollDice(roll.numDice, roll.rollValue, roll.winningDice);
  replayToTheEnd();
  const std::vector<int> faces = shownFaces();
  // An empty list skips only this check. The sum is compared regardless, and as a die counts at
  // least 1, a sum of 0 also proves that no die is visible.
  if (!roll.faces.empty()) {
    EXPECT_EQ(faces, roll.faces);
  }
  EXPECT_EQ(std::accumulate(faces.begin(), faces.end(), 0), roll.sum);
}

// Values the dice cannot show are expected at the nearest possible one: 2 on three dice becomes
// 1+1+1 = 3, and 9 on one die becomes 6. A positive winner count asks for that many sixes and
// leaves the rest at one, so 2 of 4 gives 1+1+6+6 = 14, and 5 of 3 stops at three sixes.
INSTANTIATE_TEST_SUITE_P(
    Rolls, DiceRollOutcomeTest,
    ::testing::Values(RollCase{"TwoDiceAddUpToSeven", 2, 7, -1, {}, 7}, RollCase{"TwelveIsTwoSixes", 2, 12, 0, {6, 6}, 12},
                      RollCase{"TwoOnThreeDiceIsAllOnes", 3, 2, 0, {1, 1, 1}, 3},
                      RollCase{"NineOnOneDieIsASix", 1, 9, 0, {6}, 6},
                      RollCase{"TwoWinnersOfFour", 4, 0, 2, {1, 1, 6, 6}, 14},
                      RollCase{"FiveWinnersOfThree", 3, 0, 5, {6, 6, 6}, 18},
                      RollCase{"SixDiceThrowFour", 6, 7, 0, {}, 7}, RollCase{"ANegativeCountThrowsNone", -2, 7, 0, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(DiceRollerTest, EveryFaceTurnCarriesTheWantedFaceOntoTheTopOne) {
  for (int top = 1; top <= 6; ++top) {
    for (int wanted = 1; wanted <= 6; ++wanted) {
      // The turn is applied to the wanted face's axis and must land on the top face's: for top 4
      // and wanted 1, (1, 0, 0) has to become (0, 1, 0). All 36 pairs are tried, equal ones
      // included.
      const Vector3 turned = DiceWrapper::convertFaceValueToQuarternion(top, wanted).rotate(faceAxis[wanted]);
      EXPECT_LT(ThrowSetup::angleBetween(turned, faceAxis[top]), 0.01f) << top << " -> " << wanted;
    }
  }
}

// A zero quaternion marks a bad face. It differs from identity, the valid answer when a coin
// already shows the wanted side.
TEST_F(DiceRollerTest, FacesOutsideTheirRangeGiveNoRotation) {
  EXPECT_TRUE(DiceWrapper::convertFaceValueToQuarternion(0, 3).isZero());
  EXPECT_TRUE(DiceWrapper::convertFaceValueToQuarternion(2, 7).isZero());
  EXPECT_TRUE(CoinsWrapper::convertFaceValueToQuarternion(2, 1).isZero());
  EXPECT_EQ(CoinsWrapper::convertFaceValueToQuarternion(1, 1), Quaternion::identity());
}

TEST_F(DiceRollerTest, TheReplayFollowsTheRecordAtItsRateAndEndsOnTheLastStep) {
  dice().rollDice(2, 7, -1);
  const int recorded = dice().numSimulationFrames;
  // Step 6 is read below, so the record must reach beyond it.
  ASSERT_GT(recorded, 10);
  harness.frames(2);
  // Two frames of 1/60 s are 6 recorded steps at 180 a second.
  const auto& replay = *dice().diceReplayTransform[0];
  EXPECT_NEAR(replay.position().y, dice().dicePositions[0][6].position.y, 1e-4f);
  replayToTheEnd();
  EXPECT_NEAR(replay.position().x, dice().dicePositions[0][recorded - 1].position.x, 1e-4f);
  EXPECT_NEAR(replay.position().z, dice().dicePositions[0][recorded - 1].position.z, 1e-4f);
}

TEST_F(DiceRollerTest, ASecondThrowAfterTheDiceSleptIsSimulatedAgain) {
  dice().rollDice(2, 0, -1);
  // Staying under the cap means the throw ended because the dice came to rest, not because the
  // steps ran out.
  EXPECT_LT(dice().numSimulationFrames, DiceWrapper::maxDiceSimulations);
  replayToTheEnd();
  dice().rollDice(2, 0, -1);
  EXPECT_GT(dice().numSimulationFrames, 1);
}

TEST_F(DiceRollerTest, SeededThrowsOfTwoDiceAllComeToRest) {
  for (int seed = 0; seed < 200; ++seed) {
    // Reseeding before each throw lets a failure be repeated from the seed it prints. No frames
    // run in between, so later throws start over a replay that has not been played.
    harness.engine().random().seed(static_cast<std::uint64_t>(seed));
    dice().rollDice(2, 7, -1);
    ASSERT_LT(dice().numSimulationFrames, DiceWrapper::maxDiceSimulations) << "seed " << seed;
  }
}

TEST_F(DiceRollerTest, ThreeOfTenCoinsLandHeadsTowardsTheCamera) {
  coins().spinCoins(3);
  coins().showDice(10);
  replayToTheEnd();
  EXPECT_EQ(coins().numSimulatedCoins, 10);
  int heads = 0;
  for (const auto& mesh : coins().coinMeshTransform) {
    // The camera's forward axis points into the scene, so a heads axis more than 90 degrees from
    // it faces back to the camera.
    if (ThrowSetup::angleBetween(mesh->rotation().rotate({0, 1, 0}), links.camera->forward()) > 90) heads += 1;
  }
  EXPECT_EQ(heads, 3);
}

TEST_F(DiceRollerTest, TheCoinReplayEndsOnItsLastRecordedStep) {
  coins().spinCoins(-1);
  const int recorded = coins().numSimulationFrames;
  harness.frames(1);
  const auto& replay = *coins().coinReplayTransform[0];
  // One frame of 1/60 s is 1.5 recorded steps at 90 a second.
  EXPECT_NEAR(replay.position().y, coins().coinPositions[0][1].position.y, 1e-4f);
  replayToTheEnd();
  EXPECT_NEAR(replay.position().y, coins().coinPositions[0][recorded - 1].position.y, 1e-4f);
}

TEST_F(DiceRollerTest, TheDollarSkinShowsOnEveryDieAndAnyOtherNameShowsTheDefault) {
  dice().setDiceSkin("dollarDice");
  for (const auto& skin : dice().skinnableDice) EXPECT_TRUE(skin->dollarDice->activeSelf());
  dice().setDiceSkin("golden");
  for (const auto& skin : dice().skinnableDice) {
    EXPECT_TRUE(skin->defaultDice->activeSelf());
    EXPECT_FALSE(skin->dollarDice->activeSelf());
  }
}

// White pixels in the view between the title and the caption: the dice are drawn (the table
// has none).
int whitePixels(const engine::OffscreenRenderer& renderer) {
  int count = 0;
  // Every second pixel in both directions is sampled: at 540 by 960 that is rows 160 to 538 and
  // 270 columns, 51300 samples in all.
  for (int y = renderer.height() / 6; y < renderer.height() * 9 / 16; y += 2) {
    for (int x = 0; x < renderer.width(); x += 2) {
      const engine::Color pixel = renderer.pixel(x, y);
      if (pixel.r > 0.9f && pixel.g > 0.9f && pixel.b > 0.9f) ++count;
    }
  }
  return count;
}

TEST(DiceTableViewTest, AThrowIsDrawnInTheViewWhileItTumblesAndWhereItRests) {
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness{3};
  engine::RenderFacilities::provide(harness.engine());
  DiceTableScene::Links links;
  harness.loadScene([&links](engine::Scene& scene) { links = DiceTableScene::build(scene); });
  harness.frames(1);
  engine::OffscreenRenderer renderer(540, 960);
  renderer.render(harness.engine(), true);
  // The empty table must give 0 first, so that the later counts can be put down to the dice.
  EXPECT_EQ(whitePixels(renderer), 0);

  links.dice->rollDice(2, 7, -1);
  harness.advance(0.25);
  EXPECT_FALSE(testing_support::renderShot(renderer, harness.engine(), folder.path(), "dice-roll.png").empty());
  EXPECT_GT(whitePixels(renderer), 100);
  ASSERT_TRUE(harness.runUntil([&] { return !links.dice->simulationPlaying(); }, 10));
  renderer.render(harness.engine(), true);
  EXPECT_GT(whitePixels(renderer), 100);
}

}  // namespace
