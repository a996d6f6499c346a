/*
 * Builds the ring board by hanging a GameState on the shell's canvas and handing it the dice
 * roller, the avatar and the texts made here; the roll button then calls its rollDice. The cells
 * and the avatar's token share one parent, the origin, so a position from the avatar's
 * boardPositionToScreenPosition suits both. That makes the order of the build matter: the avatar
 * comes before the cells that are laid out with its geometry.
 */
#include "Engine/UI/ClickBinding.h"
#include "Scenes/RingScene.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/SceneWidgets.h"
#include "Source/GameState.h"
#include "Source/PlayerAvatar.h"
#include "Scenes/DiceTableScene.h"
#include "Source/PhysicsDiceRoller.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::bindClick;

constexpr float cell = PlayerAvatar::cellSize;
constexpr engine::Color cellTint{0.93f, 0.89f, 0.78f, 1};
constexpr engine::Color startTint{0.98f, 0.74f, 0.18f, 1};
constexpr engine::Color avatarTint{0.85f, 0.2f, 0.25f, 1};

// The point the cells and the avatar are placed from: the centre of cell 0.
GameObject& ringOrigin(GameObject& canvas) {
  // The frame spans the whole grid, so its bottom-left corner is the outer corner of cell 0, and
  // half a cell right and up from there is that cell's centre. The origin has no size of its own
  // and serves as a parent.
  GameObject& ring = ui::createRect(canvas, "Ring", engine::Anchors::center(), {7 * cell, 8 * cell}, {0, 0}).gameObject();
  return ui::createRect(ring, "Origin", engine::Anchors::bottomLeft(), {0, 0}, {cell / 2, cell / 2}).gameObject();
}

void drawCells(GameObject& origin, const PlayerAvatar& geometry) {
  for (int p = 0; p < PlayerAvatar::cellCount; ++p) {
    engine::Image& square = SceneWidgets::decoration(origin, "Cell" + std::to_string(p), SceneWidgets::sprite("panel"),
                                                     {cell - 10, cell - 10}, geometry.boardPositionToScreenPosition(p).xy());
    square.color = p == 0 ? startTint : cellTint;
    SceneWidgets::label(square.gameObject(), "Number", std::to_string(p), 40, SceneWidgets::softInk, {cell, 60}, {});
  }
}

PlayerAvatar& avatar(GameObject& origin) {
  engine::Image& token = SceneWidgets::decoration(origin, "Avatar", SceneWidgets::sprite("circle"), {100, 100}, {});
  token.color = avatarTint;
  auto& made = token.gameObject().addComponent<PlayerAvatar>();
  made.rt = engine::RectTransform::of(token.gameObject());
  return made;
}

}  // namespace

void RingScene::build(engine::Scene& scene) {
  const ModeSceneShell shell(scene, "Ring board");
  GameObject& canvas = shell.canvas();
  GameObject& origin = ringOrigin(canvas);
  auto& state = canvas.addComponent<GameState>();
  // Thrown inside the ring, within its cells.
  constexpr engine::Rect hollow{-2.5f * cell + 15, -3 * cell + 15, 5 * cell - 30, 6 * cell - 30};
  // The grid is centred, so its inner 5 by 6 cells begin at -2.5 and -3 cells. Starting 15 further
  // in and taking 30 off each length leaves a margin of 15 on all four sides.
  state.diceRoller = DiceTableScene::addRoller(scene, canvas, hollow);
  state.playerAvatar = avatar(origin);
  drawCells(origin, *state.playerAvatar);
  // The token was made before the cells, so it would be drawn beneath them if it were not moved to
  // the end of the siblings.
  state.playerAvatar->gameObject().setAsLastSibling();
  state.diceCounterTop = SceneWidgets::label(canvas, "DiceTop", "50", 56, engine::Color::white(), {600, 80}, {0, 700});
  state.diceCounterBottom =
      SceneWidgets::label(canvas, "DiceBottom", "50", 56, engine::Color::white(), {600, 80}, {0, -700});
  SceneWidgets::label(canvas, "RollsLeft", "rolls left", 36, {1, 1, 1, 0.7f}, {600, 50}, {0, 640});
  state.rollText = SceneWidgets::label(canvas, "Roll", "", 40, engine::Color::white(), {600, 60}, {0, -640});
  bindClick(SceneWidgets::button(canvas, "RollDice", "button_green", "Roll dice", {0, -820}), state, &GameState::rollDice);
}
