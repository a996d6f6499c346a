#pragma once

#include <map>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"

// Sits on the root canvas: its size in canvas units and the registry of named side-mode screens.
class CanvasController : public engine::Component {
 public:
  static inline engine::Ref<CanvasController> instance;

  engine::Ref<engine::RectTransform> rt;
  // Named side-mode screens; stays empty until those screens exist.
  std::map<std::string, engine::Ref<engine::Component>> uiScreens;

  void awake() override;

  float getWidth() const;
  float getHeight() const;
  // Brings up the registered screen of that name; an unknown name does nothing.
  void showUIScreen(const std::string& screenName);
};
