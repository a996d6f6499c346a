/*
 * Checks two small game modes: a fish that eats opponents by score, and a wheel of letter tiles.
 * Each test builds a small scene in the harness and wires the components inside the load callback,
 * so that their references are set before they start. By the time loadScene returns, the start-up
 * results, such as the opponents' scores and the placed tiles, can be read. Where the start-up
 * values can vary, the tests check a range or a set of allowed values, or overwrite them with
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturedLog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Source/Fish.h"
#include "Source/FishGame.h"
#include "Source/WheelLetter.h"
#include "Source/WordWheel.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

// The score label is a child of the fish, so it can be hidden while the fish itself stays active.
Fish& addFish(GameObject& parent, const std::string& name, bool player) {
  GameObject& object = ui::createRect(parent, name).gameObject();
  auto& fish = object.addComponent<Fish>();
  fish.isPlayerFish = player;
  fish.scoreText = ui::createText(object, "Score", "");
  return fish;
}

// The player's fish at 10 and opponents scoring 9, 10, 14 and 15.
class FishGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.loadScene([this](engine::Scene& scene) {
      GameObject& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      game = &canvas.addComponent<FishGame>();
      game->playerFish = addFish(canvas, "Player", true);
      for (int i = 0; i < 4; ++i) game->opponents.push_back(addFish(canvas, "Opponent" + std::to_string(i), false));
    });
    // Opponents start with a score from 7 to 37 and a hidden label. Only the range is checked
    // here; the fixed scores set below make the results of the tests predictable.
    for (const auto& opponent : game->opponents) {
      EXPECT_GE(opponent->score, 7);
      EXPECT_LE(opponent->score, 37);
      EXPECT_FALSE(opponent->scoreText->gameObject().activeSelf());
    }
    EXPECT_EQ(game->playerFish->score, 0);
    game->playerFish->score = 10;
    const int scores[] = {9, 10, 14, 15};
    for (int i = 0; i < 4; ++i) game->opponents[i]->score = scores[i];
  }

  // An eaten opponent is one whose object is inactive. The flags follow the order of the opponents
  // list.
  std::vector<bool> eaten() const {
    std::vector<bool> gone;
    for (const auto& opponent : game->opponents) gone.push_back(!opponent->gameObject().activeSelf());
    return gone;
  }

  testing_support::Harness harness;
  FishGame* game = nullptr;
};

// The score goes from 10 to 15, so opponents with 10 <= score < 15 go: 10 and 14 are eaten, 9 and
// 15 stay.
TEST_F(FishGameTest, EatsTheOpponentsFromTheOldScoreUpToButNotIncludingTheNew) {
  game->addScore(5);
  EXPECT_EQ(game->playerFish->score, 15);
  EXPECT_EQ(game->playerFish->scoreText->text, "15");
  EXPECT_TRUE(game->playerFish->scoreText->gameObject().activeSelf());
  EXPECT_EQ(eaten(), (std::vector<bool>{false, true, true, false}));
}

// From 10 to 10 the range is empty, so even the opponent at exactly 10 survives.
TEST_F(FishGameTest, AGainOfNothingShowsTheScoreAndEatsNothing) {
  game->addScore(0);
  EXPECT_TRUE(game->playerFish->scoreText->gameObject().activeSelf());
  EXPECT_EQ(eaten(), (std::vector<bool>(4, false)));
}

struct WheelCase {
  std::string name;
  int size;
  std::vector<engine::Vector2> positions;
};

class WordWheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WordWheelTest, PlacesItsTilesRoundTheCentreStartingStraightAbove) {
  // Declared before the harness, so that it already captures when the wheel is built and is
  // destroyed after the harness.
  CapturedLog log;
  testing_support::Harness harness;
  WordWheel* wheel = nullptr;
  harness.loadScene([&](engine::Scene& scene) {
    GameObject& object = ui::createRect(ui::createCanvas(scene, "Canvas").gameObject(), "Wheel").gameObject();
    wheel = &object.addComponent<WordWheel>();
    wheel->wheelSize = GetParam().size;
    // Only the first slot gets a letter and a score. A tile therefore shows either "Q" with 10 or
    // nothing with 0, and the check below fails if a letter is paired with the score of another
    // slot.
    wheel->letterStrings[0] = "Q";
    wheel->letterScores[0] = 10;
    wheel->letterPrefab = ObjectTemplate([](GameObject& parent) -> GameObject& {
      GameObject& tile = ui::createRect(parent, "Letter").gameObject();
      auto& letter = tile.addComponent<WheelLetter>();
      letter.letterText = ui::createText(tile, "Letter", "");
      letter.scoreText = ui::createText(tile, "Score", "");
      return tile;
    });
  });
  const GameObject& object = wheel->gameObject();
  ASSERT_EQ(object.childCount(), GetParam().positions.size());
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const engine::Vector2 at = engine::RectTransform::of(object.child(i))->anchoredPosition;
    // The tolerance allows for float rounding in the computed positions.
    EXPECT_NEAR(at.x, GetParam().positions[i].x, 1e-3f) << i;
    EXPECT_NEAR(at.y, GetParam().positions[i].y, 1e-3f) << i;
    const WheelLetter& letter = *object.child(i).getComponent<WheelLetter>();
    EXPECT_EQ(letter.letterText->text, letter.letter);
    EXPECT_EQ(letter.scoreText->text, std::to_string(letter.score));
    EXPECT_TRUE(letter.letter.empty() ? letter.score == 0 : letter.letter == "Q" && letter.score == 10);
  }
  EXPECT_EQ(log.contains("Adding letter: "), !GetParam().positions.empty());
}

// Four tiles stand a quarter turn apart at a distance of 200, running anticlockwise: top, left,
// bottom, right. A size of zero places no tile and logs no letter.
const WheelCase wheelCases[] = {
    {"FourTiles", 4, {{0, 200}, {-200, 0}, {0, -200}, {200, 0}}},
    {"NoTiles", 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, WordWheelTest, ::testing::ValuesIn(wheelCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
