#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ParticleSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/SpriteCompositing.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/AnimatedReward.h"
#include "Source/CurrencyCounter.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongSkin.h"
#include "Source/MahjongTile.h"
#include "Source/ObjectTemplate.h"
#include "Source/RewardController.h"
#include "Source/TileMetrics.h"
#include "Source/UI/PulseRT.h"
#include "Source/UI/SlidingUI.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vector2;

using SpritePtr = std::shared_ptr<const Sprite>;

constexpr int faceCount = TileMetrics::faceCount;
constexpr Vector2 faceSize = TileMetrics::faceSize;
constexpr Vector2 bodySize = TileMetrics::bodySize;
constexpr Vector2 shadowSize{175, 235};
// The shadow reaches 10 units beyond the body on every side; the face lies over the body's
// top-left plate.
constexpr float shadowMargin = 10;
constexpr Vector2 facePivot{(shadowMargin + faceSize.x / 2) / shadowSize.x, 1 - (shadowMargin + faceSize.y / 2) / shadowSize.y};
constexpr Vector2 bodyOffset{(bodySize.x - faceSize.x) / 2, -(bodySize.y - faceSize.y) / 2};

// Room for the balance bar above the board.
constexpr float balanceBarHeight = GameSceneBuilder::balanceBarHeight;
// Room for the reward panel below the board, clear of the build label at the bottom edge.
constexpr float rewardPanelHeight = 230;
// Three lines of the lesson's text.
constexpr Vector2 lessonSize{960, 210};
constexpr Color panelTint{0.02f, 0.09f, 0.07f, 0.55f};
constexpr Color selectedTint{0.62f, 0.82f, 1.0f, 1};
constexpr Color blockedTint{0.74f, 0.70f, 0.68f, 1};

// The face drawn onto the body's face plate, so that a tint dims the whole face, not only its symbol.
SpritePtr faceOnPlate(const SpritePtr& body, const SpritePtr& face, const std::string& name) {
  return engine::SpriteCompositing::stack(body, face, static_cast<int>(faceSize.x), static_cast<int>(faceSize.y), name);
}

// The tile's shadow without the part its own body always covers: the same picture, but the
// software renderer skips clear pixels instead of blending hidden ones.
SpritePtr shadowAroundBody(const SpritePtr& shadow, const SpritePtr& body) {
  if (!shadow || !body) return shadow;
  const int margin = static_cast<int>(shadowMargin);
  return engine::SpriteCompositing::withoutCovered(shadow, body, margin, margin, shadow->name() + "_around_body");
}

MahjongSkin& tileSkin(GameObject& board) {
  auto& skin = board.addComponent<MahjongSkin>();
  const SpritePtr body = SceneWidgets::sprite("tile_body");
  skin.defaultSprite = faceOnPlate(body, nullptr, "tile_plate");
  for (int id = 0; id < faceCount; ++id) {
    const std::string name = "tile_face_" + std::to_string(id);
    skin.tileSprites.push_back(faceOnPlate(body, SceneWidgets::sprite(name), name + "_on_plate"));
  }
  skin.bitcoinX3 = faceOnPlate(body, SceneWidgets::sprite("bitcoinX3"), "bitcoinX3_on_plate");
  return skin;
}

// One tile: its soft shadow, the body, and the face over the body's plate taking the taps. The
// tile's pivot is the centre of its face, where the board places it.
ObjectTemplate tileTemplate() {
  const SpritePtr body = SceneWidgets::sprite("tile_body");
  const SpritePtr shadow = shadowAroundBody(SceneWidgets::sprite("tile_shadow"), body);
  return ObjectTemplate([shadow, body](GameObject& panel) -> GameObject& {
    engine::Image& shade = SceneWidgets::decoration(panel, "MT", shadow, shadowSize, {});
    GameObject& object = shade.gameObject();
    engine::RectTransform::of(object)->pivot = facePivot;
    auto& tile = object.addComponent<MahjongTile>();
    tile.shadow = shade;
    tile.border = SceneWidgets::decoration(object, "Body", body, bodySize, bodyOffset, Anchors::at(facePivot));
    tile.tile = ui::createImage(object, "Face", nullptr, Anchors::at(facePivot), faceSize);
    return object;
  });
}

ObjectTemplate rewardIconTemplate(std::vector<SpritePtr> frames, Vector2 size) {
  return ObjectTemplate([frames = std::move(frames), size](GameObject& parent) -> GameObject& {
    engine::Image& image = SceneWidgets::decoration(parent, "RewardIcon", frames.front(), size, {});
    auto& reward = image.gameObject().addComponent<AnimatedReward>();
    reward.rt = engine::RectTransform::of(image.gameObject());
    reward.image = image;
    reward.spriteAnimation = frames;
    reward.animationSpeedSecondsMin = 0.5f;
    reward.animationSpeedSecondsMax = 0.8f;
    return image.gameObject();
  });
}

std::vector<SpritePtr> coinFrames() {
  std::vector<SpritePtr> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(SceneWidgets::sprite("satoshi_spin_" + std::to_string(i)));
  return frames;
}

engine::Text& numberLabel(GameObject& parent, std::string name, float fontSize, engine::TextAlignment alignment,
                          Vector2 size, Vector2 position) {
  engine::Text& label = SceneWidgets::label(parent, std::move(name), "0", fontSize, Color::white(), size, position);
  label.alignment = alignment;
  return label;
}

CurrencyCounter& counter(engine::Text& label) {
  auto& made = label.gameObject().addComponent<CurrencyCounter>();
  made.text = label;
  return made;
}

// An icon that pulses when a flying reward lands on it.
engine::RectTransform& landingIcon(GameObject& parent, std::string name, SpritePtr image, float size, Vector2 position) {
  engine::Image& icon = SceneWidgets::decoration(parent, std::move(name), std::move(image), {size, size}, position);
  icon.gameObject().addComponent<PulseRT>();
  return *engine::RectTransform::of(icon.gameObject());
}

engine::ParticleSystem& matchBurst(GameObject& parent) {
  GameObject& object = ui::createRect(parent, "TileMatchFX", Anchors::center(), {1, 1}).gameObject();
  auto& burst = object.addComponent<engine::ParticleSystem>();
  // In units of the burst's own scale, which the board sets to 1400 or 2500 when it plays.
  burst.sprite = SceneWidgets::sprite("sparkle");
  burst.burstCount = 26;
  burst.startLifetime = 0.7f;
  burst.startSpeedMin = 0.08f;
  burst.startSpeedMax = 0.22f;
  burst.startSize = 0.03f;
  burst.startColor = SceneWidgets::gold;
  burst.gravity = {0, -0.3f};
  return burst;
}

}  // namespace

GameSceneBuilder::BoardArea GameSceneBuilder::buildBoard(GameObject& canvas) {
  GameObject& root = ui::createRect(canvas, "Board", Anchors::stretch(), {}).gameObject();
  // The table lies under everything else on the root canvas.
  root.setAsFirstSibling();
  auto& board = root.addComponent<MahjongBoard>();
  board.highlightedColor = selectedTint;
  board.disabledColor = blockedTint;

  board.tableImage =
      SceneWidgets::decoration(root, "Table", SceneWidgets::sprite("tableskin_meadow"), {}, {}, Anchors::stretch());

  // The board's area between the balance bar and the reward panel; the layout centres the board in it.
  engine::RectTransform& area = ui::createRect(root, "BoardArea", Anchors::stretch(), {0, -(balanceBarHeight + rewardPanelHeight)},
                                               {0, (rewardPanelHeight - balanceBarHeight) / 2});
  board.tilePanel = ui::createRect(area.gameObject(), "TilePanel", Anchors::center(), {0, 0});
  board.helperRT = ui::createRect(area.gameObject(), "BoardBounds", Anchors::center(), {0, 0});
  board.skin = tileSkin(root);
  board.tilePrefab = tileTemplate();
  board.satoshiTileMatchFX = matchBurst(area.gameObject());

  engine::Image& rewardPanel = SceneWidgets::decoration(root, "RewardPanel", SceneWidgets::sprite("pill"), {640, 110},
                                                        {0, rewardPanelHeight / 2 + 10}, Anchors::bottom());
  rewardPanel.color = panelTint;
  SceneWidgets::label(rewardPanel.gameObject(), "Title", "Board reward", 40, Color::white(), {300, 80}, {-130, 0});
  engine::RectTransform& rewardIcon =
      landingIcon(rewardPanel.gameObject(), "SatoshiIcon", SceneWidgets::sprite("satoshi"), 76, {70, 0});
  board.satoshiRewardCounter = counter(numberLabel(rewardPanel.gameObject(), "BoardReward", 54,
                                                   engine::TextAlignment::left, {200, 80}, {215, 0}));
  auto& sliding = rewardPanel.gameObject().addComponent<SlidingUI>();
  sliding.hiddenPos = {0, -rewardPanelHeight};
  sliding.visible = false;
  board.slidingRewardPanel = sliding;

  // At the foot of the board's area, clear of the reward panel below it.
  engine::Image& lessonBox = SceneWidgets::bubble(root, "TutorialLesson", lessonSize,
                                                  {0, rewardPanelHeight + lessonSize.y / 2}, Anchors::bottom());
  lessonBox.gameObject().setActive(false);
  board.tutorialLessonBox = lessonBox.gameObject();
  board.tutorialLessonText = SceneWidgets::bubbleText(lessonBox, "Lesson", 40);

  GameObject& rewards = ui::createRect(area.gameObject(), "RewardController", Anchors::center(), {80, 80}).gameObject();
  auto& controller = rewards.addComponent<RewardController>();
  controller.satoshiRewardPrefab = rewardIconTemplate(coinFrames(), {72, 72});
  controller.satoshiCollectionPrefab = rewardIconTemplate(coinFrames(), {84, 84});
  controller.satoshiGravityPrefab = rewardIconTemplate(coinFrames(), {72, 72});
  controller.gemRewardPrefab = rewardIconTemplate({SceneWidgets::sprite("gem")}, {84, 84});
  controller.satoshiRewardRT = rewardIcon;
  return {board, controller};
}

void GameSceneBuilder::linkBoard() {
  board_->satoshiBalanceCounter = satoshiCounter_;
  rewardController_->satoshiWalletRT = satoshiBalanceIcon_;
  rewardController_->gemBalanceRT = gemBalanceIcon_;
  // The balance icons pulse as the coins and gems land on them.
  for (const auto& icon : {satoshiBalanceIcon_, gemBalanceIcon_}) icon->gameObject().addComponent<PulseRT>();
}
