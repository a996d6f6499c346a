#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ParticleSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Services/LocalAttestation.h"
#include "Services/LocalFraudDetection.h"
#include "Source/AnimatedReward.h"
#include "Source/CurrencyCounter.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongSkin.h"
#include "Source/MahjongTile.h"
#include "Source/ObjectTemplate.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/RewardController.h"
#include "Source/TileMetrics.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/PulseRT.h"
#include "Source/UI/SlidingUI.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace board_test {

struct TileEntry {
  int x = 0;
  int y = 0;
  int layer = 0;
  int imageID = 1;
  int index = 0;
  int sats = 0;
};

// A board description as the server writes it.
inline engine::Json description(const std::vector<TileEntry>& tiles) {
  engine::Json board = engine::Json::array();
  for (const TileEntry& tile : tiles) {
    // The server writes every number unsigned.
    const auto number = [](int value) { return static_cast<unsigned>(value); };
    board.push_back({{"x", number(tile.x)}, {"y", number(tile.y)}, {"layer", number(tile.layer)},
                     {"imageID", number(tile.imageID)}, {"index", number(tile.index)}, {"sats", number(tile.sats)}});
  }
  return board;
}

// A canvas with the board, its counters and reward panel, the preferences and the flying rewards:
// just what the board's behaviour needs, built the way the game scene links it.
class BoardWorld {
  using GameObject = engine::GameObject;

 public:
  // Keeps the preferences in the given file, or in a folder of its own.
  explicit BoardWorld(std::filesystem::path prefsFile = {}, std::uint64_t seed = 1) : harness(seed) {
    harness.engine().provide(std::make_shared<engine::KeyValueStore>(prefsFile.empty() ? prefs.path() / "prefs.sqlite" : prefsFile));
    harness.engine().provide<services::FraudDetection>(std::make_shared<services::LocalFraudDetection>());
    harness.engine().provide<services::Attestation>(std::make_shared<services::LocalAttestation>());
    harness.loadScene([this](engine::Scene& scene) { build(scene); });
  }

  MahjongBoard& board() const { return *MahjongBoard::instance; }

  // The tile of that server index still on the board.
  MahjongTile& tile(int index) const {
    const engine::Ref<MahjongTile> found = board().findMahjongTileByIndex(index);
    if (!found) throw std::runtime_error("no tile has the index " + std::to_string(index));
    return *found;
  }
  std::vector<int> indicesOnBoard() const {
    std::vector<int> indices;
    for (const auto& mt : board().tileList) indices.push_back(mt->serverTileIndex);
    return indices;
  }
  std::string rewardLabel() const { return rewardText->text; }

  // Outlives the engine, whose store saves into it when it goes.
  testing_support::TemporaryFolder prefs;
  testing_support::Harness harness;
  engine::Ref<PlayFabHUB> hub;
  engine::Ref<PlayerSettings> settings;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::RectTransform> rewardTarget;
  engine::Ref<engine::GameObject> services;

 private:
  static std::shared_ptr<const engine::Sprite> solid(const std::string& name) {
    return std::make_shared<const engine::Sprite>(engine::Sprite::solid(name, 4, 4, 255, 255, 255));
  }

  void build(engine::Scene& scene) {
    GameObject& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
    canvas.addComponent<CanvasController>();
    services = scene.createObject("Services");
    hub = services->addComponent<PlayFabHUB>();
    settings = services->addComponent<PlayerSettings>();

    GameObject& root = engine::ui::createRect(canvas, "Board", engine::Anchors::stretch(), {}).gameObject();
    auto& board = root.addComponent<MahjongBoard>();
    board.tilePanel = engine::ui::createRect(root, "TilePanel", engine::Anchors::center(), {0, 0});
    board.helperRT = engine::ui::createRect(root, "BoardBounds", engine::Anchors::center(), {0, 0});
    auto& skin = root.addComponent<MahjongSkin>();
    skin.defaultSprite = solid("default");
    for (int id = 0; id < TileMetrics::faceCount; ++id) skin.tileSprites.push_back(solid("face" + std::to_string(id)));
    skin.bitcoinX3 = solid("bitcoinX3");
    board.skin = skin;
    board.tilePrefab = ObjectTemplate([](GameObject& panel) -> GameObject& {
      GameObject& object = engine::ui::createRect(panel, "MT", engine::Anchors::center(), {140, 194}).gameObject();
      auto& mt = object.addComponent<MahjongTile>();
      mt.shadow = engine::ui::createImage(object, "Shadow", nullptr);
      mt.border = engine::ui::createImage(object, "Body", nullptr);
      mt.tile = engine::ui::createImage(object, "Face", nullptr, engine::Anchors::center(), {140, 194});
      return object;
    });

    engine::Text& reward = engine::ui::createText(canvas, "BoardReward", "", 40);
    reward.raycastTarget = false;
    rewardText = reward;
    auto& counter = reward.gameObject().addComponent<CurrencyCounter>();
    counter.text = reward;
    board.satoshiRewardCounter = counter;
    board.slidingRewardPanel = engine::ui::createRect(canvas, "RewardPanel").gameObject().addComponent<SlidingUI>();
    board.satoshiTileMatchFX =
        engine::ui::createRect(canvas, "MatchFX").gameObject().addComponent<engine::ParticleSystem>();

    GameObject& rewards = engine::ui::createRect(canvas, "Rewards").gameObject();
    auto& controller = rewards.addComponent<RewardController>();
    const ObjectTemplate coin([](GameObject& parent) -> GameObject& {
      engine::Image& image = engine::ui::createImage(parent, "Coin", nullptr, engine::Anchors::center(), {50, 50});
      auto& flying = image.gameObject().addComponent<AnimatedReward>();
      flying.rt = engine::RectTransform::of(image.gameObject());
      flying.image = image;
      return image.gameObject();
    });
    controller.satoshiRewardPrefab = coin;
    controller.satoshiCollectionPrefab = coin;
    controller.gemRewardPrefab = coin;
    engine::RectTransform& target = engine::ui::createRect(canvas, "RewardTarget", engine::Anchors::top(), {80, 80}, {0, -100});
    target.gameObject().addComponent<PulseRT>();
    rewardTarget = target;
    controller.satoshiRewardRT = target;
    controller.satoshiWalletRT = target;
    controller.gemBalanceRT = target;
  }

};

}  // namespace board_test
