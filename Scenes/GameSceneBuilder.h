#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"

class AudioController;
class Bootstrap;
class CanvasController;
class FullScreenLock;
class PlayFabHUB;
class PlayerSettings;
class ProgressBar;
class UIInternetScreen;
class UIPolicyScreen;
class UIScreenGameInfo;
class UIServerMessage;

// Builds the game scene (build index 1) in code. Each area of the scene has its own build
// function in its own file (Scenes/GameScene<Area>.cpp); an area keeps in the members below what
// the other areas link to, and link() sets every link between areas in one place.
class GameSceneBuilder {
 public:
  static constexpr int buildIndex = 1;
  static constexpr const char* sceneName = "Mahjong";

  explicit GameSceneBuilder(engine::Scene& scene) : scene_(scene) {}

  void build();

 private:
  // The hub, the start-up sequence and the preferences (GameSceneHub.cpp).
  void buildHub();
  // The canvases, input lock, popups, start-up screens and widgets (GameSceneShell.cpp).
  void buildShell();
  void link();

  engine::Scene& scene_;

  // Made by buildHub().
  engine::Ref<PlayFabHUB> hub_;
  engine::Ref<Bootstrap> bootstrap_;
  engine::Ref<PlayerSettings> playerSettings_;

  // Made by buildShell(). canvas_ is the root canvas of the game's interface; the overlays lie
  // on a canvas of their own above it.
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<CanvasController> canvasController_;
  engine::Ref<FullScreenLock> fullScreenLock_;
  engine::Ref<UIInternetScreen> uiInternetScreen_;
  engine::Ref<UIPolicyScreen> uiPolicyScreen_;
  engine::Ref<AudioController> audioController_;
  engine::Ref<engine::GameObject> loadingScreen_;
  engine::Ref<ProgressBar> progressBar_;
  engine::Ref<UIScreenGameInfo> uiScreenGameInfo_;
  engine::Ref<UIServerMessage> uiServerMessage_;
  // The development-build label.
  engine::Ref<engine::Text> testVersionInfo_;
};
