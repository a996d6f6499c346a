/*
 * Assembles a physics table in code: colliders for a floor and four walls, rigid bodies for dice
 * and coins, separate visible copies of them, a camera, and a flat canvas view of what the camera
 * sees. The rollers function does the shared work and returns references to the two wrappers and
 * the camera. The full scene adds felt, a caption and three buttons to that, while a board mode
 * takes the same rollers without felt and gets a roller component on its own canvas. The camera
 * has to exist before the canvas view, because the view is sized by projecting the table's corners
 * through it.
 */
#include "Engine/UI/ClickBinding.h"
#include "Scenes/DiceTableScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Space/Mesh.h"
#include "Engine/Space/MeshRenderer.h"
#include "Engine/Space/Transform3D.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/MeshViewport.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/DiceArt.h"
#include "Scenes/DiceTableControls.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/SceneWidgets.h"
#include "Source/CoinsWrapper.h"
#include "Source/DiceWrapper.h"
#include "Source/PhysicsDiceRoller.h"
#include "Source/SkinnableDice.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

using engine::bindClick;
// Measured to the inner faces of the walls, so dice and coins have a floor 12 units square.
constexpr float tableHalfWidth = 6;
// The camera's aspect and the view's rectangle both come from this width and height (1080 / 1500 =
// 0.72). If the two differed, the picture would be stretched and the fit in tableView would be
// off.
constexpr float viewWidth = 1080;
constexpr float viewHeight = 1500;
// The radius and thickness feed both the coin's mesh and its collider, so the drawn coin keeps the
// size of the one that collides.
constexpr float coinRadius = 0.5f;
// A die's top face over the table.
constexpr float dieHeight = 1;
// Between the title and the caption over the buttons, about the canvas's centre.
constexpr engine::Rect tableArea{-500, -140, 1000, 940};
constexpr float coinThickness = 0.12f;
// A shade lighter than the mode's background, so that the table shows against it.
constexpr engine::Color tableFelt{0.09f, 0.36f, 0.26f, 1};

// Adds the Transform3D as well as setting it, so call it once for an object. The position and
// rotation are local to the parent.
engine::Transform3D& place(GameObject& object, Vector3 position, Quaternion rotation = Quaternion::identity()) {
  auto& placement = object.addComponent<engine::Transform3D>();
  placement.localPosition = position;
  placement.localRotation = rotation;
  return placement;
}

// The position is the centre of the box, not a corner or its base. Mass 0 is the usual physics
// convention for a body that never moves but still stops others.
engine::RigidBody& staticBox(GameObject& parent, std::string name, Vector3 size, Vector3 position) {
  GameObject& object = parent.createChild(std::move(name));
  place(object, position);
  auto& body = object.addComponent<engine::RigidBody>();
  body.shape = engine::ColliderShape::box(size);
  body.mass = 0;
  body.friction = 0.8f;
  body.restitution = 0.3f;
  return body;
}

// The mesh and texture are shared, so many objects can show one copy. The texture may be null, as
// it is for the felt, which is drawn in its colour alone.
engine::MeshRenderer& showMesh(GameObject& object, std::shared_ptr<const engine::Mesh> mesh,
                              std::shared_ptr<const engine::Sprite> texture, engine::Color color = engine::Color::white()) {
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.texture = std::move(texture);
  renderer.color = color;
  return renderer;
}

// Returns the root's transform, which both wrappers take as their plane. It lies at the origin,
// level with the playing surface.
engine::Transform3D& table(engine::Scene& scene, bool withFelt) {
  GameObject& root = scene.createObject("Table");
  engine::Transform3D& plane = place(root, {});
  // One unit thick and centred at -0.5, so its upper face is exactly at y = 0.
  staticBox(root, "Top", {tableHalfWidth * 2, 1, tableHalfWidth * 2}, {0, -0.5f, 0});
  for (const float side : {-1.0f, 1.0f}) {
    // Half the wall's thickness is added to the table's half width: the centre is at 6.5 and the
    // inner face at 6. A height of 4 centred at 2 makes the wall stand on the surface.
    staticBox(root, "WallX", {1, 4, tableHalfWidth * 2}, {side * (tableHalfWidth + 0.5f), 2, 0});
    staticBox(root, "WallZ", {tableHalfWidth * 2, 4, 1}, {0, 2, side * (tableHalfWidth + 0.5f)});
  }
  if (!withFelt) return plane;
  GameObject& felt = root.createChild("Felt");
  // The felt is 0.01 thick and centred at -0.005, so its top is flush with the collider's and dice
  // appear to rest on the cloth.
  place(felt, {0, -0.005f, 0});
  showMesh(felt, std::make_shared<engine::Mesh>(engine::Mesh::box({tableHalfWidth * 2, 0.01f, tableHalfWidth * 2}, {})),
           nullptr, tableFelt)
      .sortingLayer = -1;
  return plane;
}

void dice(engine::Scene& scene, DiceWrapper& wrapper) {
  const auto cube = std::make_shared<engine::Mesh>(engine::Mesh::box({1, 1, 1}, DiceArt::dieBoxUV()));
  const auto plain = DiceArt::dieFaces(engine::Color::white(), SceneWidgets::ink);
  const auto dollar = DiceArt::dieFaces({0.16f, 0.55f, 0.30f, 1}, SceneWidgets::gold);
  GameObject& bodies = scene.createObject("DiceBodies");
  GameObject& replays = scene.createObject("Dice");
  // The wrapper's lists are filled in step, so index j means the same die in all of them. Keep one
  // entry per list in each pass.
  for (int j = 0; j < DiceWrapper::maxDice; ++j) {
    GameObject& bodyObject = bodies.createChild("DiceBody" + std::to_string(j));
    place(bodyObject, {static_cast<float>(j) * 2, 0.5f, 0});
    auto& body = bodyObject.addComponent<engine::RigidBody>();
    body.shape = engine::ColliderShape::box({1, 1, 1});
    body.friction = 0.6f;
    body.restitution = 0.3f;
    body.linearDamping = 0.1f;
    body.angularDamping = 0.1f;
    wrapper.diceRigidBody.emplace_back(body);

    // The body has no renderer; what is seen is this separate object. Its Mesh child carries a
    // transform of its own, so the look can be turned relative to the replayed motion.
    GameObject& replay = replays.createChild("Dice" + std::to_string(j));
    wrapper.diceReplayTransform.emplace_back(place(replay, {}));
    GameObject& mesh = replay.createChild("Mesh");
    wrapper.diceMeshTransform.emplace_back(place(mesh, {}));
    GameObject& defaultLook = mesh.createChild("Default");
    place(defaultLook, {});
    showMesh(defaultLook, cube, plain);
    GameObject& dollarLook = mesh.createChild("Dollar");
    place(dollarLook, {});
    showMesh(dollarLook, cube, dollar);
    auto& skin = replay.addComponent<SkinnableDice>();
    skin.defaultDice = defaultLook;
    skin.dollarDice = dollarLook;
    // Both looks must be linked before this call chooses between them.
    skin.setDollarDice(false);
    wrapper.skinnableDice.emplace_back(skin);
    replay.setActive(false);
  }
}

void coins(engine::Scene& scene, CoinsWrapper& wrapper) {
  const auto disc = std::make_shared<engine::Mesh>(engine::Mesh::cylinder(
      coinRadius, coinThickness, 24, DiceArt::coinUV(0), DiceArt::coinUV(1), DiceArt::coinUV(2)));
  const auto faces = DiceArt::coinFaces();
  GameObject& bodies = scene.createObject("CoinBodies");
  GameObject& replays = scene.createObject("Coins");
  for (int k = 0; k < CoinsWrapper::maxCoins; ++k) {
    GameObject& bodyObject = bodies.createChild("CoinBody" + std::to_string(k));
    // Two rows of five: coin 7 gets column 0 and row 1, so it starts at (0, 5.8, -0.4). Columns
    // are 1.6 apart and a coin is 1 wide, so neighbours start without touching.
    const float column = static_cast<float>(k % 5) - 2;
    const float row = static_cast<float>(k / 5);
    place(bodyObject, {column * 1.6f, 5 + row * 0.8f, -2 + row * 1.6f});
    auto& body = bodyObject.addComponent<engine::RigidBody>();
    body.shape = engine::ColliderShape::cylinder(coinRadius, coinThickness);
    body.mass = 0.2f;
    body.friction = 0.6f;
    body.restitution = 0.2f;
    // Thin coins only come to rest with damping and rolling and spinning friction.
    body.linearDamping = 0.3f;
    body.angularDamping = 0.3f;
    body.rollingFriction = 0.02f;
    body.spinningFriction = 0.02f;
    wrapper.coinRigidBody.emplace_back(body);

    GameObject& replay = replays.createChild("Coin" + std::to_string(k));
    wrapper.coinReplayTransform.emplace_back(place(replay, {}));
    GameObject& mesh = replay.createChild("Mesh");
    wrapper.coinMeshTransform.emplace_back(place(mesh, {}));
    showMesh(mesh, disc, faces);
  }
}

// High over the table's near side and looking steeply down, so that its far corners do not
// narrow into a wedge the view cannot hold.
engine::Camera& camera(engine::Scene& scene) {
  GameObject& object = scene.createObject("Camera");
  place(object, {0, 20.5f, -4.25f}, Quaternion::euler(70, 0, 0));
  auto& view = object.addComponent<engine::Camera>();
  view.fieldOfView = 50;
  view.aspect = viewWidth / viewHeight;
  return view;
}

// A view whose picture of the whole table, a die on any place of it, lies in the play area.
engine::MeshViewport& tableView(GameObject& canvas, const char* name, const engine::Ref<engine::Camera>& camera,
                                const engine::Rect& playArea) {
  engine::RectTransform& placement = ui::createRect(canvas, name, engine::Anchors::center(), {viewWidth, viewHeight});
  auto& view = placement.gameObject().addComponent<engine::MeshViewport>();
  view.camera = camera;
  // Taps go past the picture to whatever lies under it, such as the board beneath thrown dice.
  view.raycastTarget = false;
  // The table inside its walls, and a die standing on it, in a view of the camera's proportions.
  const engine::Rect frame{0, 0, viewWidth, viewHeight};
  // The bounds start inside out, so the first projected corner replaces all four.
  float left = viewWidth, right = 0, bottom = viewHeight, top = 0;
  for (const float x : {-tableHalfWidth, tableHalfWidth}) {
    for (const float z : {-tableHalfWidth, tableHalfWidth}) {
      // Perspective shifts points above the surface, so the corners are measured at both the floor
      // and a die's height, eight points in all.
      for (const float y : {0.0f, dieHeight}) {
        const std::optional<engine::Vector2> point = view.pointInRect({x, y, z}, frame);
        if (!point) continue;
        left = std::min(left, point->x);
        right = std::max(right, point->x);
        bottom = std::min(bottom, point->y);
        top = std::max(top, point->y);
      }
    }
  }
  // Scaling the view scales the table's picture in it; then it moves to the area's centre.
  const float scale = std::min(playArea.width / (right - left), playArea.height / (top - bottom));
  // If the table's picture were 800 by 900 and the area 1000 by 940, the scale would be min(1.25,
  // 1.044) = 1.044. The view itself becomes about 1128 by 1567: it may exceed the area, as only
  // the table's picture has to fit.
  placement.sizeDelta = {viewWidth * scale, viewHeight * scale};
  const engine::Vector2 tableCentre{(left + right) / 2, (bottom + top) / 2};
  const engine::Vector2 frameCentre{viewWidth / 2, viewHeight / 2};
  // A table drawn 40 units right of the view's centre at scale 1.5 would land 60 too far right, so
  // the view is moved 60 left.
  placement.anchoredPosition = playArea.center() - (tableCentre - frameCentre) * scale;
  return view;
}

void controls(engine::Scene& scene, const DiceTableScene::Links& links) {
  const ModeSceneShell shell(scene, "Dice table");
  GameObject& root = shell.canvas();
  tableView(root, "View", links.camera, tableArea);
  auto& driver = root.addComponent<DiceTableControls>();
  driver.dice = links.dice;
  driver.coins = links.coins;
  driver.caption = SceneWidgets::label(root, "Caption", "Throw the dice", 44, engine::Color::white(), {1000, 60}, {0, -200});
  bindClick(SceneWidgets::button(root, "SumButton", "button_green", "Roll 7", {-350, -420}, {320, 120}), driver,
            &DiceTableControls::rollSeven);
  bindClick(SceneWidgets::button(root, "WinnersButton", "button_green", "2 sixes", {0, -420}, {320, 120}), driver,
            &DiceTableControls::rollTwoWinners);
  bindClick(SceneWidgets::button(root, "CoinsButton", "button_green", "Coins", {350, -420}, {320, 120}), driver,
            &DiceTableControls::spinThreeWinningCoins);
}

}  // namespace

// The controls need the wrappers and camera, so the rollers come first. The last link is looked up
// afterwards, since the controls function returns nothing.
DiceTableScene::Links DiceTableScene::build(engine::Scene& scene) {
  Links links = rollers(scene, true);
  controls(scene, links);
  links.controls = scene.findComponent<DiceTableControls>();
  return links;
}

// Leaves out the felt so that the board shows behind the dice. The coins are built here too,
// though the roller receives just the dice.
PhysicsDiceRoller& DiceTableScene::addRoller(engine::Scene& scene, GameObject& canvas, const engine::Rect& playArea) {
  const Links links = rollers(scene, false);
  tableView(canvas, "DiceView", links.camera, playArea);
  auto& roller = canvas.addComponent<PhysicsDiceRoller>();
  roller.dice = links.dice;
  return roller;
}

DiceTableScene::Links DiceTableScene::rollers(engine::Scene& scene, bool felt) {
  engine::Transform3D& plane = table(scene, felt);
  GameObject& rollers = scene.createObject("Rollers");
  auto& diceWrapper = rollers.addComponent<DiceWrapper>();
  diceWrapper.planeTransform = plane;
  GameObject& spawn = scene.createObject("DiceSpawn");
  diceWrapper.diceSpawnTransform = place(spawn, {0, 3, -5});
  GameObject& ceiling = scene.createObject("DiceSpawnCeiling");
  diceWrapper.diceSpawnTransformCeiling = place(ceiling, {0, 6, 0});
  dice(scene, diceWrapper);
  auto& coinsWrapper = rollers.addComponent<CoinsWrapper>();
  coinsWrapper.planeTransform = plane;
  coins(scene, coinsWrapper);
  // The camera is created inside this initialiser, which is why the coins wrapper gets it only
  // afterwards. The controls link stays empty here, and build fills it.
  Links links{diceWrapper, coinsWrapper, camera(scene), {}};
  coinsWrapper.camera = links.camera;
  return links;
}
