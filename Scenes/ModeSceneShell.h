#pragma once

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/FullScreenLock.h"

// What every side-mode scene stands on: its root canvas with the canvas controller and a titled
// background, and an overlay canvas above it with the mode's own input lock.
class ModeSceneShell {
 public:
  ModeSceneShell(engine::Scene& scene, const std::string& title);

  engine::GameObject& canvas() const { return *canvas_; }
  CanvasController& canvasController() const { return *canvasController_; }
  FullScreenLock& fullScreenLock() const { return *fullScreenLock_; }

 private:
  engine::GameObject* canvas_ = nullptr;
  CanvasController* canvasController_ = nullptr;
  FullScreenLock* fullScreenLock_ = nullptr;
};
