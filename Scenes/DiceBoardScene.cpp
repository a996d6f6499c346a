/*
 * Builds the dice board scene in code: a loop of 28 tiles with an avatar, counters, three
 * buildings, a reward card, a vault of chests and a navigation bar. The helpers create objects
 * under a parent, add the game components and fill in their references. build joins them through
 * one DiceBoardDriver, which receives the board, roller, buildings and vault badge and takes the
 * taps on the buildings and on Roll dice. The driver must exist before the buildings and the play
 * screen, which bind their buttons to it.
 */
#include "Engine/UI/ClickBinding.h"
#include "Scenes/DiceBoardScene.h"

#include <array>
#include <string>

#include "Engine/UI/Animator.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/DiceBoardDriver.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/SceneWidgets.h"
#include "Source/Building.h"
#include "Source/CardRevealController.h"
#include "Source/DollarNote.h"
#include "Source/GameBoard.h"
#include "Source/GameBoardTile.h"
#include "Source/NavigationBar.h"
#include "Source/NavigationButton.h"
#include "Source/NotificationBadge.h"
#include "Scenes/DiceTableScene.h"
#include "Source/PhysicsDiceRoller.h"
#include "Source/UI/UIScreenPlay.h"
#include "Source/UI/UIScreenVault.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

// Shared with the driver, whose wrap at the end of the loop uses it. loopCell has the same 28
// written into its ranges, so the two change together.
constexpr int tileCount = DiceBoardDriver::tilesPerLoop;
constexpr float spacing = 125;
constexpr Color tileTint{0.93f, 0.89f, 0.78f, 1};
constexpr Color cashGreen{0.25f, 0.65f, 0.3f, 1};
constexpr Color avatarTint{0.85f, 0.2f, 0.25f, 1};
constexpr Color chestBrown{0.55f, 0.36f, 0.2f, 1};
constexpr Color buildingBlue{0.4f, 0.55f, 0.85f, 1};
constexpr Color badgeRed{0.86f, 0.16f, 0.18f, 1};
// The board, the building lots, the reward card and the dice area all centre on this height, so
// they move together.
constexpr float boardY = 120;

// The edge of an 8 by 8 square, anticlockwise from the lower left.
Vector2 loopCell(int index) {
  // Each side has seven steps and the corners are 0, 7, 14 and 21. Index 7 gives (7, 0), 14 gives
  // (7, 7), 21 gives (0, 7) and 27 gives (0, 1), one step above the start.
  if (index < 8) return {static_cast<float>(index), 0};
  if (index < 15) return {7, static_cast<float>(index - 7)};
  if (index < 22) return {static_cast<float>(21 - index), 7};
  return {0, static_cast<float>(28 - index)};
}

engine::Json boardCodes() {
  engine::Json codes = engine::Json::array();
  // The corners 0, 7, 14 and 21 get CP; tiles 4, 11, 18 and 25 get ST.
  for (int i = 0; i < tileCount; ++i) codes.push_back(i % 7 == 0 ? "CP" : i % 7 == 4 ? "ST" : "--");
  return codes;
}

engine::Json tileCash() {
  engine::Json cash = engine::Json::array();
  // Every third tile from 2 on pays 5 to 20: tile 2 gets 5 * (1 + 2) = 15, tile 5 gets 10, tile 8
  // gets 5 and tile 11 gets 20. The rest hold 0, which land treats as no cash.
  for (int i = 0; i < tileCount; ++i) cash.push_back(i % 3 == 2 ? 5u * static_cast<unsigned>(1 + i % 4) : 0u);
  return cash;
}

// The tile's own object keeps its place in the loop, while the face, note, cash and coin are
// children handed to GameBoardTile as separate parts.
GameBoardTile& tile(GameObject& origin, int index) {
  GameObject& object = ui::createRect(origin, "Tile" + std::to_string(index), engine::Anchors::center(), {115, 115},
                                      loopCell(index) * spacing).gameObject();
  auto& made = object.addComponent<GameBoardTile>();
  engine::Image& face = SceneWidgets::decoration(object, "Face", SceneWidgets::sprite("panel"), {115, 115}, {});
  face.color = tileTint;
  made.tileRT = engine::RectTransform::of(face.gameObject());
  made.tileImage = face;
  made.tileObject = face.gameObject();
  engine::Image& note = SceneWidgets::decoration(object, "Note", SceneWidgets::sprite("pill"), {60, 28}, {0, 0});
  note.color = {cashGreen.r, cashGreen.g, cashGreen.b, 0.45f};
  made.dollarNote = note.gameObject().addComponent<DollarNote>();
  made.dollarNote->rt = engine::RectTransform::of(note.gameObject());
  engine::Image& cash = SceneWidgets::decoration(object, "Cash", SceneWidgets::sprite("pill"), {70, 40}, {22, 30});
  cash.color = cashGreen;
  SceneWidgets::label(cash.gameObject(), "Dollar", "$", 30, Color::white(), {70, 40}, {});
  made.tileDollars = cash.gameObject();
  cash.gameObject().setActive(false);
  engine::Image& coin = SceneWidgets::decoration(object, "Coin", SceneWidgets::sprite("satoshi"), {70, 70}, {0, 300});
  made.coinFlipRT = engine::RectTransform::of(coin.gameObject());
  coin.gameObject().setActive(false);
  return made;
}

// The board's tiles and avatar lie under the centre of tile 0.
GameBoard& board(GameObject& canvas) {
  GameObject& area =
      ui::createRect(canvas, "Board", engine::Anchors::center(), {8 * spacing, 8 * spacing}, {0, boardY}).gameObject();
  // A point half a cell in from the lower left corner, at (62.5, 62.5). Cell 7 then lies at 62.5 +
  // 875 = 937.5, equally far from the opposite edge of the 1000 wide area.
  GameObject& origin =
      ui::createRect(area, "Origin", engine::Anchors::bottomLeft(), {0, 0}, {spacing / 2, spacing / 2}).gameObject();
  auto& made = area.addComponent<GameBoard>();
  // Pushed in loop order because the driver looks tiles up by the avatar's position.
  for (int i = 0; i < tileCount; ++i) made.tiles.push_back(tile(origin, i));
  // Added after the tiles so that it is drawn over them; the zero offset puts it on tile 0, where
  // the driver's start places the player.
  engine::Image& avatar = SceneWidgets::decoration(origin, "Avatar", SceneWidgets::sprite("circle"), {80, 80}, {});
  avatar.color = avatarTint;
  made.playerAvatarTransform = engine::RectTransform::of(avatar.gameObject());
  return made;
}

// Returns the value label, which stays empty until the driver's start has the numbers written; the
// caption stands 50 below it.
engine::Text& counter(GameObject& canvas, const char* name, const char* caption, float x) {
  SceneWidgets::label(canvas, std::string(name) + "Caption", caption, 30, {1, 1, 1, 0.7f}, {250, 40}, {x, 720});
  return SceneWidgets::label(canvas, name, "", 48, Color::white(), {250, 60}, {x, 770});
}

void counters(GameObject& canvas, GameBoard& made) {
  made.starPileText = counter(canvas, "Stars", "stars", -390);
  made.coinsText = counter(canvas, "Coins", "coins", -130);
  made.collectedDollarsText = counter(canvas, "Collected", "collected $", 130);
  made.savedDollarsText = counter(canvas, "Saved", "saved $", 390);
  made.dollarPile = SceneWidgets::decoration(canvas, "DollarPile", SceneWidgets::sprite("pill"), {120, 16}, {390, 690})
                        .gameObject();
  made.dollarPile->getComponent<engine::Image>()->color = cashGreen;
  made.starPile = made.starPileText->gameObject();
}

// One lot is a button whose look is a set of level objects. index must equal the building's place
// in the driver's list, since the tap passes it to upgradeBuilding.
Building& building(GameObject& parent, DiceBoardDriver& driver, int index, float x) {
  engine::Button& lot = ui::createButton(parent, "Building" + std::to_string(index), nullptr, "",
                                         engine::Anchors::center(), {200, 260}, {x, 0});
  // Fully transparent yet still there to be hit: the raycast tests the graphic's flags and
  // rectangle, not its colour.
  lot.gameObject().getComponent<engine::Image>()->color = {0, 0, 0, 0};
  GameObject& object = lot.gameObject();
  auto& made = object.addComponent<Building>();
  made.rt = engine::RectTransform::of(object);
  for (int level = 0; level < 4; ++level) {
    // Heights run 40, 90, 140, 190. Centring each at height / 2 - 90 keeps every bottom edge at
    // -90, so level 3 spans -90 to 100.
    const float height = 40.0f + 50.0f * static_cast<float>(level);
    engine::Image& look = SceneWidgets::decoration(object, "Level" + std::to_string(level), SceneWidgets::sprite("square"),
                                                   {150, height}, {0, height / 2 - 90});
    look.color = buildingBlue;
    // Four entries make 3 the highest level that upgradeBuilding reaches.
    made.buildingLevels.push_back(look.gameObject());
  }
  made.buildingImage = ui::createRect(object, "BuildingImage").gameObject();
  made.zeroImage = SceneWidgets::label(object, "ZeroImage", "empty lot", 28, {1, 1, 1, 0.7f}, {200, 40}, {0, -20})
                       .gameObject();
  made.damagedFX = SceneWidgets::label(object, "Damaged", "damaged", 28, Color{1, 0.4f, 0.3f, 1}, {200, 40}, {0, 60})
                       .gameObject();
  made.repairBadge = SceneWidgets::label(object, "Repair", "repair", 28, Color::white(), {200, 40}, {0, 100}).gameObject();
  made.targetBadge = SceneWidgets::label(object, "Target", "target", 28, Color::white(), {200, 40}, {0, 100}).gameObject();
  made.levelText = SceneWidgets::label(object, "LevelText", "", 28, Color::white(), {200, 40}, {0, 60});
  engine::Image& badge =
      SceneWidgets::decoration(object, "CostBadge", SceneWidgets::sprite("pill"), {150, 50}, {0, -120});
  badge.color = SceneWidgets::pillShade;
  made.costBadge = badge.gameObject();
  made.costText = SceneWidgets::label(badge.gameObject(), "Cost", "", 32, Color::white(), {150, 50}, {});
  bindClick(lot, driver, &DiceBoardDriver::upgradeBuilding, index);
  return made;
}

// The card turns over by widening from nothing.
void rewardCard(GameObject& canvas) {
  engine::Image& card =
      ui::createImage(canvas, "RewardCard", SceneWidgets::sprite("panel"), engine::Anchors::center(), {300, 380}, {0, boardY});
  auto& reveal = card.gameObject().addComponent<CardRevealController>();
  engine::Image& picture = SceneWidgets::decoration(card.gameObject(), "Picture", nullptr, {180, 180}, {0, 30});
  reveal.cardImage = picture;
  reveal.sprite_default = SceneWidgets::sprite("gem");
  reveal.sprite_dice = SceneWidgets::sprite("square");
  reveal.sprite_dollars = SceneWidgets::sprite("satoshi");
  reveal.sprite_coins = SceneWidgets::sprite("satoshi");
  reveal.sprite_home = SceneWidgets::sprite("icon_menu");
  SceneWidgets::label(card.gameObject(), "Caption", "Cash collected!", 34, SceneWidgets::ink, {280, 60}, {0, -130});
  auto& animator = card.gameObject().addComponent<engine::Animator>();
  // t is used as the horizontal scale: at 0.25 the 300 wide card shows 75 wide, at 1 in full.
  animator.addState(CardRevealController::revealState, 0.4f, [](GameObject& object, float t) {
    engine::RectTransform::of(object)->localScale = {t, 1, 1};
  });
  reveal.anim = animator;
  // The card itself is the button, so a tap on it calls hide.
  card.gameObject().addComponent<engine::Button>();
  bindClick(*card.gameObject().getComponent<engine::Button>(), reveal, &CardRevealController::hide);
}

UIScreenVault& vaultScreen(GameObject& canvas) {
  GameObject& layer = SceneWidgets::modalLayer(canvas, "VaultScreen", {0.1f, 0.08f, 0.05f, 0.92f});
  auto& vault = layer.addComponent<UIScreenVault>();
  vault.rivalPlayerText = SceneWidgets::label(layer, "Title", "", 64, Color::white(), {1000, 100}, {0, 520});
  vault.setRivalPlayerName("Rival");
  SceneWidgets::label(layer, "Hint", "Open three chests", 40, {1, 1, 1, 0.75f}, {1000, 60}, {0, 430});
  for (int i = 0; i < UIScreenVault::chestCount; ++i) {
    // Two columns and two rows: chest 0 at (-220, 160), 1 at (220, 160), 2 at (-220, -240), 3 at
    // (220, -240). A fifth would fall on chest 2.
    const Vector2 at{i % 2 == 0 ? -220.0f : 220.0f, i < 2 ? 160.0f : -240.0f};
    engine::Button& chest = ui::createButton(layer, "Chest" + std::to_string(i), nullptr, "", engine::Anchors::center(),
                                             {320, 320}, at);
    chest.gameObject().getComponent<engine::Image>()->color = {0, 0, 0, 0};
    engine::Image& closed = SceneWidgets::decoration(chest.gameObject(), "Closed", SceneWidgets::sprite("panel"),
                                                     {300, 300}, {});
    closed.color = chestBrown;
    SceneWidgets::label(closed.gameObject(), "Mark", "?", 120, Color::white(), {300, 300}, {});
    engine::Image& open = SceneWidgets::decoration(chest.gameObject(), "Open", SceneWidgets::sprite("satoshi"),
                                                   {220, 220}, {});
    // Both lists grow in step, so entry i of each belongs to the chest whose tap passes i to
    // openChest.
    vault.chestClosedObjects.push_back(closed.gameObject());
    vault.chestOpenObjects.push_back(open.gameObject());
    bindClick(chest, vault, &UIScreenVault::openChest, i);
  }
  // The layer starts hidden; the driver counts the vault as emptied only while this object is
  // active.
  layer.setActive(false);
  return vault;
}

// Roll dice sits at (0, -640), the same spot as the Play button that build adds, and its screen
// starts hidden.
UIScreenPlay& playScreen(GameObject& canvas, DiceBoardDriver& driver) {
  GameObject& screen = ui::createRect(canvas, "BoardScreen", engine::Anchors::center(), {1080, 200}, {0, -640}).gameObject();
  auto& play = screen.addComponent<UIScreenPlay>();
  engine::Button& roll = SceneWidgets::button(screen, "RollDice", "button_green", "Roll dice", {0, 0});
  bindClick(roll, driver, &DiceBoardDriver::rollDice);
  play.rollDiceButton = roll.gameObject();
  screen.setActive(false);
  return play;
}

NavigationButton& navigationButton(GameObject& bar, const char* name, const char* screen, float x) {
  engine::Button& button = SceneWidgets::button(bar, name, "button_blue", name, {x, 0}, {360, 120});
  auto& made = button.gameObject().addComponent<NavigationButton>();
  made.image = button.gameObject().getComponent<engine::Image>();
  // The icon is the button's first child, so this relies on SceneWidgets::button creating one.
  made.iconRT = engine::RectTransform::of(button.gameObject().child(0));
  bindClick(button, made, &NavigationButton::press, std::string(screen));
  return made;
}

NotificationBadge& badge(GameObject& parent) {
  // At (160, 45) the 64 wide circle reaches 192 and 77, past the button's right edge at 180 and
  // its top edge at 60.
  engine::Image& image = SceneWidgets::decoration(parent, "Badge", SceneWidgets::sprite("circle"), {64, 64}, {160, 45});
  image.color = badgeRed;
  auto& made = image.gameObject().addComponent<NotificationBadge>();
  made.valueText = SceneWidgets::label(image.gameObject(), "Value", "", 34, Color::white(), {64, 64}, {});
  return made;
}

NotificationBadge& navigationBar(GameObject& canvas) {
  GameObject& bar = ui::createRect(canvas, "NavigationBar", engine::Anchors::center(), {1080, 140}, {0, -860}).gameObject();
  auto& made = bar.addComponent<NavigationBar>();
  made.navigationButtons.push_back(navigationButton(bar, "Board", "board", -200));
  NavigationButton& vault = navigationButton(bar, "Vault", "raid", 200);
  made.navigationButtons.push_back(vault);
  return badge(vault.gameObject());
}

}  // namespace

void DiceBoardScene::build(engine::Scene& scene) {
  const ModeSceneShell shell(scene, "Dice board");
  GameObject& canvas = shell.canvas();
  GameBoard& made = board(canvas);
  counters(canvas, made);
  auto& driver = canvas.addComponent<DiceBoardDriver>();
  driver.board = made;
  // Thrown inside the loop of tiles, clear of the counters over it.
  constexpr float inner = 6 * spacing - 20;
  // Six inner cells span 750; 10 off each side leaves 730. The rectangle therefore starts at
  // (-365, -245), with 120 - 365 as its lower edge.
  driver.diceRoller = DiceTableScene::addRoller(scene, canvas, {-inner / 2, boardY - inner / 2, inner, inner});
  driver.boardCodes = boardCodes();
  driver.tileCash = tileCash();
  GameObject& lots = ui::createRect(canvas, "Buildings", engine::Anchors::center(), {800, 300}, {0, boardY}).gameObject();
  // Centres fall at -250, 0 and 250; the list order matches the index each tap carries.
  for (int i = 0; i < 3; ++i) driver.buildings.push_back(building(lots, driver, i, -250.0f + 250.0f * static_cast<float>(i)));
  driver.rollText = SceneWidgets::label(canvas, "Roll", "", 44, Color::white(), {800, 60}, {0, -520});
  rewardCard(canvas);

  UIScreenPlay& play = playScreen(canvas, driver);
  engine::Button& playGame = SceneWidgets::button(canvas, "PlayGame", "button_orange", "Play", {0, -640});
  play.playGameButton = playGame.gameObject();
  CanvasController& controller = shell.canvasController();
  controller.boardScreen = play;
  bindClick(playGame, controller, &CanvasController::showUIScreen, std::string("board"));
  UIScreenVault& vault = vaultScreen(canvas);
  controller.vaultScreen = vault;
  driver.vault = vault;
  driver.vaultBadge = navigationBar(canvas);
}
