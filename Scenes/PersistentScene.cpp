/*
 * Puts together what the persistent scene holds: the relauncher, the standby cover it is given to
 * work with, and on some platforms the notification banner. Platform services are looked up while
 * the scene is built, and a part whose service is absent is left out.
 */
#include "Scenes/PersistentScene.h"

#include "Engine/Core/Engine.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/SceneWidgets.h"
#include "Services/BuildSettings.h"
#include "Services/NotificationBanner.h"
#include "Services/StoredNotifications.h"
#include "Source/AppRelauncher.h"

namespace {

engine::GameObject& buildStandbyCover(engine::Scene& scene) {
  engine::Canvas& canvas = engine::ui::createCanvas(scene, "Standby");
  canvas.sortingOrder = PersistentScene::standbySortingOrder;
  engine::GameObject& cover = canvas.gameObject();
  // feltGreen has an alpha of 1, so the cover hides what lies below instead of dimming it.
  SceneWidgets::modalLayer(cover, "Background", SceneWidgets::feltGreen);
  engine::ui::createText(cover, "Title", "Mahjong", 120).color = engine::Color::white();
  return cover;
}

}  // namespace

void PersistentScene::build(engine::Scene& scene) {
  auto& relauncher = scene.createObject("AppRelauncher").addComponent<AppRelauncher>();
  relauncher.standbyScene = buildStandbyCover(scene);
  // Without build settings the relauncher keeps its own default token.
  if (const auto* settings = engine::findPlatform<services::BuildSettings>()) {
    relauncher.fraudDetectionAppToken = settings->fraudDetectionAppToken;
  }
  // The desktop shows due notifications itself; it lives here so a relaunch keeps it.
  if (engine::findPlatform<services::StoredNotifications>()) services::NotificationBanner::build(scene);
}
