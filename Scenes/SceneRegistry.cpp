/*
 * Gives the scene manager the full list of scenes, with the side modes left to their own table,
 * whose indices start at 10, clear of the two fixed ones.
 */
#include "Scenes/SceneRegistry.h"

#include "Scenes/GameSceneBuilder.h"
#include "Scenes/ModeScenes.h"
#include "Scenes/PersistentScene.h"

void registerScenes(engine::SceneManager& scenes) {
  scenes.registerScene(PersistentScene::buildIndex, PersistentScene::sceneName, &PersistentScene::build);
  // GameSceneBuilder builds through an object, so the lambda makes one for the length of the call.
  scenes.registerScene(GameSceneBuilder::buildIndex, GameSceneBuilder::sceneName,
                       [](engine::Scene& scene) { GameSceneBuilder(scene).build(); });
  ModeScenes::registerAll(scenes);
}
