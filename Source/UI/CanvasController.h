#pragma once

#include <map>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Source/UI/UIScreen.h"

// Sits on the root canvas: its size in canvas units and the registry of named side-mode screens.
class CanvasController : public engine::Component {
 public:
  static inline engine::Ref<CanvasController> instance;

  engine::Ref<engine::RectTransform> rt;
  engine::Ref<UIScreen> shopScreen;
  engine::Ref<UIScreen> mapScreen;
  engine::Ref<UIScreen> boardScreen;
  engine::Ref<UIScreen> buildingScreen;
  engine::Ref<UIScreen> settingsScreen;
  engine::Ref<UIScreen> vaultScreen;
  engine::Ref<UIScreen> attackScreen;
  // Filled from the links above when the controller starts.
  std::map<std::string, engine::Ref<UIScreen>> uiScreens;

  void awake() override;
  void start() override;

  float getWidth() const;
  float getHeight() const;
  // Shows the registered screen of that name; an unknown name, or a screen the scene did not
  // link, does nothing. Screens that are up stay up.
  void showUIScreen(const std::string& screenName);
};
