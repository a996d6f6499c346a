/*
 * Finds screens by name and reports the canvas size, which needs the rt that awake sets.
 */
#include "Source/UI/CanvasController.h"

#include "Engine/Core/GameObject.h"

void CanvasController::awake() {
  instance = this;
  rt = engine::RectTransform::of(gameObject());
}

void CanvasController::start() {
  // The map copies the links, so one changed after start is not seen. The screen in vaultScreen
  // answers to "raid".
  uiScreens = {
      {"shop", shopScreen},         {"map", mapScreen},     {"board", boardScreen},    {"building", buildingScreen},
      {"settings", settingsScreen}, {"raid", vaultScreen}, {"attack", attackScreen},
  };
}

float CanvasController::getWidth() const { return rt->size().x; }

float CanvasController::getHeight() const { return rt->size().y; }

void CanvasController::showUIScreen(const std::string& screenName) {
  const auto found = uiScreens.find(screenName);
  if (found == uiScreens.end() || !found->second) return;
  found->second->show();
}
