/*
 * Lays out the fish screen: ten opponents in a grid, the player's larger fish below them and a
 * feed button. Each fish is an image with a Fish component and a score label, and the FishGame on
 * the canvas holds references to them. The button calls that game directly with the amount to add.
 */
#include "Engine/UI/ClickBinding.h"
#include "Scenes/FishScene.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/SceneWidgets.h"
#include "Source/Fish.h"
#include "Source/FishGame.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

constexpr Color playerTint{0.98f, 0.6f, 0.2f, 1};
constexpr Color opponentTint{0.45f, 0.7f, 0.95f, 1};
constexpr int opponentCount = 10;

// Everything scales with size: an opponent of 110 is 165 wide with a score in 44 point type.
Fish& fish(GameObject& parent, const std::string& name, bool player, Vector2 position, float size) {
  engine::Image& body = SceneWidgets::decoration(parent, name, SceneWidgets::sprite("circle"), {size * 1.5f, size}, position);
  body.color = player ? playerTint : opponentTint;
  auto& made = body.gameObject().addComponent<Fish>();
  made.isPlayerFish = player;
  made.scoreText = SceneWidgets::label(body.gameObject(), "Score", "", size * 0.4f, SceneWidgets::ink, {size * 1.5f, size}, {});
  return made;
}

// Four to a row, filled downwards. Index 9 gives column 1 and row 2, so (-130, 160), well above
// the player's fish at -300.
Vector2 opponentPlace(int index) {
  const float column = static_cast<float>(index % 4);
  const float row = static_cast<float>(index / 4);
  return {-390 + 260 * column, 620 - 230 * row};
}

}  // namespace

void FishScene::build(engine::Scene& scene) {
  const ModeSceneShell shell(scene, "Fish game");
  GameObject& canvas = shell.canvas();
  auto& game = canvas.addComponent<FishGame>();
  for (int i = 0; i < opponentCount; ++i) {
    game.opponents.push_back(fish(canvas, "Opponent" + std::to_string(i), false, opponentPlace(i), 110));
  }
  game.playerFish = fish(canvas, "PlayerFish", true, {0, -300}, 220);
  SceneWidgets::label(canvas, "Hint", "Feed your fish: it eats every fish whose score it passes", 36,
                      {1, 1, 1, 0.75f}, {1000, 100}, {0, -560});
  // Caption and handler take the same constant, so the amount shown is the amount added.
  bindClick(SceneWidgets::button(canvas, "Feed", "button_green", "Feed +" + std::to_string(feedScore), {0, -760}), game,
            &FishGame::addScore, feedScore);
}
