/*
 * Sets up what a mode scene starts with: a titled main canvas and a lock on a second canvas above
 * it.
 */
#include "Scenes/ModeSceneShell.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/SceneWidgets.h"

namespace {

// Above the mode's own screens and popups.
constexpr int lockSortingOrder = 100;

}  // namespace

ModeSceneShell::ModeSceneShell(engine::Scene& scene, const std::string& title) {
  engine::Canvas& root = engine::ui::createCanvas(scene, "Canvas");
  canvas_ = &root.gameObject();
  canvasController_ = &canvas_->addComponent<CanvasController>();
  // The background fills its layer but must not catch presses.
  SceneWidgets::modalLayer(*canvas_, "Background", SceneWidgets::feltGreen).getComponent<engine::Image>()->raycastTarget =
      false;
  SceneWidgets::label(*canvas_, "Title", title, 72, engine::Color::white(), {1000, 100}, {0, 880});

  // With its own canvas, the lock stays above whatever a mode later adds to the main one.
  engine::Canvas& overlay = engine::ui::createCanvas(scene, "OverlayCanvas");
  overlay.sortingOrder = lockSortingOrder;
  fullScreenLock_ = &SceneWidgets::fullScreenLock(overlay.gameObject());
}
