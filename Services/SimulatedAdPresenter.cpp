/*
 * Opens the ad's screen in the scene with the highest index and hands it the callbacks; with no
 * scene loaded it reports only a close.
 */
#include "Services/SimulatedAdPresenter.h"

#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Services/SimulatedAdScreen.h"

namespace services {

void SimulatedAdPresenter::present(const AdInfo& ad, AdKind kind, Timing timing, Callbacks callbacks) {
  engine::SceneManager& scenes = engine::Engine::current().sceneManager();
  if (scenes.sceneCount() == 0) {
    engine::Log::error("ad SDK: no scene to show the ad in; it closes at once");
    // The SDK raises hidden from this callback, so the ad still ends.
    if (callbacks.closed) callbacks.closed();
    return;
  }
  SimulatedAdScreen::open(scenes.scene(scenes.sceneCount() - 1), ad, kind, timing, closesByItself_,
                          std::move(callbacks));
}

}  // namespace services
