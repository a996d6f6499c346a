#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardDescription.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/UI/Anchors.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Services/LocalAttestation.h"
#include "Services/LocalFraudDetection.h"
#include "Source/CurrencyCounter.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongTile.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/RewardController.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/PulseRT.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace board_test {

// A canvas with the game scene's own board area (the board, its reward panel and the flying
// rewards), the hub and the preferences: just what the board's behaviour needs.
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
  void build(engine::Scene& scene) {
    GameObject& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
    canvas.addComponent<CanvasController>();
    services = scene.createObject("Services");
    hub = services->addComponent<PlayFabHUB>();
    settings = services->addComponent<PlayerSettings>();

    const GameSceneBuilder::BoardArea area = GameSceneBuilder::buildBoard(canvas);
    rewardText = area.board.satoshiRewardCounter->text;
    rewardTarget = area.rewardController.satoshiRewardRT;
    // Stands in for the balance bar's icons, which the game scene's hub area makes.
    engine::RectTransform& balance =
        engine::ui::createRect(canvas, "BalanceIcon", engine::Anchors::top(), {80, 80}, {0, -100});
    balance.gameObject().addComponent<PulseRT>();
    area.rewardController.satoshiWalletRT = balance;
    area.rewardController.gemBalanceRT = balance;
  }
};

}  // namespace board_test
