#include "Scenes/GameSceneBuilder.h"
#include "Source/Bootstrap.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"

void GameSceneBuilder::buildHub() {
  engine::GameObject& services = scene_.createObject("Services");
  hub_ = services.addComponent<PlayFabHUB>();
  playerSettings_ = services.addComponent<PlayerSettings>();
  bootstrap_ = scene_.createObject("Bootstrap").addComponent<Bootstrap>();
}
