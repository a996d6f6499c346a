/*
 * Builds the word wheel: a ring object with the WordWheel component, which gets a tile template
 * and the letters with their scores, and a button that deals anew. The tiles are not made here;
 * the wheel creates them from the template when it populates itself.
 */
#include "Engine/UI/ClickBinding.h"
#include "Scenes/WordWheelScene.h"

#include <array>
#include <string>

#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/SceneWidgets.h"
#include "Scenes/WordWheelDriver.h"
#include "Source/WheelLetter.h"
#include "Source/WordWheel.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::bindClick;

constexpr Color tileTint{0.98f, 0.93f, 0.8f, 1};
// A score per letter of the alphabet: the rarer the letter, the more it scores.
constexpr std::array<int, WordWheel::letterCount> letterScores{1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3,
                                                               1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

// The template's builder: makes one tile under the given parent and returns its object. The "A"
// and "1" are only starting texts, and WheelLetter holds both labels so they can be replaced.
GameObject& letterTile(GameObject& parent) {
  engine::Image& tile = SceneWidgets::decoration(parent, "Letter", SceneWidgets::sprite("panel"), {150, 150}, {});
  tile.color = tileTint;
  auto& letter = tile.gameObject().addComponent<WheelLetter>();
  letter.letterText = SceneWidgets::label(tile.gameObject(), "Letter", "A", 80, SceneWidgets::ink, {150, 120}, {0, 5});
  letter.scoreText = SceneWidgets::label(tile.gameObject(), "Score", "1", 30, SceneWidgets::softInk, {50, 40}, {45, -50});
  return tile.gameObject();
}

}  // namespace

void WordWheelScene::build(engine::Scene& scene) {
  const ModeSceneShell shell(scene, "Word wheel");
  GameObject& canvas = shell.canvas();
  GameObject& ring = engine::ui::createRect(canvas, "Wheel", engine::Anchors::center(), {600, 600}, {0, 150}).gameObject();
  auto& wheel = ring.addComponent<WordWheel>();
  // Half the ring's 600 by 600 rectangle, so the circle just touches its edges.
  wheel.wheelRadius = 300;
  wheel.letterPrefab = ObjectTemplate(&letterTile);
  // Fills both arrays by the same index, so each letter keeps its score: k = 16 gives 'Q' with 10
  // points.
  for (int k = 0; k < WordWheel::letterCount; ++k) {
    wheel.letterStrings[k] = std::string(1, static_cast<char>('A' + k));
    wheel.letterScores[k] = letterScores[k];
  }
  // The driver and its button hang on the canvas, not on the ring, because newLetters destroys all
  // of the ring's children.
  auto& driver = canvas.addComponent<WordWheelDriver>();
  driver.wheel = wheel;
  bindClick(SceneWidgets::button(canvas, "NewLetters", "button_green", "New letters", {0, -700}), driver,
            &WordWheelDriver::newLetters);
}
