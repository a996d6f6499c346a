#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"

// Lives in the persistent scene: loads the game scene behind the standby cover at launch, and
// reloads it when the player comes back after the login has grown too old.
class AppRelauncher : public engine::Component {
 public:
  static constexpr int gameSceneBuildIndex = 1;

  static inline engine::Ref<AppRelauncher> instance;

  engine::Ref<engine::GameObject> standbyScene;
  std::int32_t sessionTimeoutMinutes = 240;
  bool relaunching = false;
  bool hasOfficiallyStarted = false;
  // The fraud-detection service's key for this game; empty when the build has none.
  std::string fraudDetectionAppToken;

  void awake() override;
  void start() override;
  void onApplicationFocus(bool hasFocus) override;
  void onDestroy() override;

  void relaunchMahjongScene();
  void OnSceneLoaded(const engine::Scene& scene);
  void OnSceneUnloaded(const engine::Scene& scene);

 private:
  engine::Subscription sceneLoadedSubscription_;
  engine::Subscription sceneUnloadedSubscription_;
};
