#include "Scenes/PersistentScene.h"

#include "Engine/Core/Engine.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Services/BuildSettings.h"
#include "Source/AppRelauncher.h"

namespace {

constexpr engine::Color standbyBackground{0.05f, 0.23f, 0.17f, 1};

engine::GameObject& buildStandbyCover(engine::Scene& scene) {
  engine::Canvas& canvas = engine::ui::createCanvas(scene, "Standby");
  canvas.sortingOrder = PersistentScene::standbySortingOrder;
  engine::GameObject& cover = canvas.gameObject();
  engine::ui::createImage(cover, "Background", nullptr, engine::Anchors::stretch(), {0, 0}).color = standbyBackground;
  engine::ui::createText(cover, "Title", "Mahjong", 120).color = engine::Color::white();
  return cover;
}

}  // namespace

void PersistentScene::build(engine::Scene& scene) {
  auto& relauncher = scene.createObject("AppRelauncher").addComponent<AppRelauncher>();
  relauncher.standbyScene = buildStandbyCover(scene);
  if (const auto* settings = engine::Engine::current().findPlatform<services::BuildSettings>()) {
    relauncher.fraudDetectionAppToken = settings->fraudDetectionAppToken;
  }
}
