#include "Bot/HeadlessGame.h"

#include <chrono>
#include <cstdlib>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/SceneManager.h"
#include "Platform/GamePlatform.h"
#include "Scenes/PersistentScene.h"
#include "Scenes/SceneRegistry.h"

namespace game_bot {
namespace {

// Long enough to leave the machine to the backend between frames, short enough that a board
// of game seconds plays in a fraction of a real second.
constexpr std::chrono::microseconds waitForReplies{100};

}  // namespace

HeadlessGame::HeadlessGame(const Options& options) : engine_(options.seed) {
  // Nobody hears a headless run: keep the sound system from probing for a card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  GamePlatform::provide(engine_, GamePlatform::Options{.dataDir = options.dataDir,
                                                       .backendUrl = options.backendUrl,
                                                       .headless = true,
                                                       .backendTimeout = options.backendTimeout});
  registerScenes(engine_.sceneManager());
  engine_.sceneManager().loadSceneAsync(PersistentScene::buildIndex);
}

void HeadlessGame::step() {
  engine_.step(frameTime);
  engine_.mainThreadQueue()->waitForWork(waitForReplies);
}

}  // namespace game_bot
