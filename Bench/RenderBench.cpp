// One software frame of a busy interface: 200 images and 50 labels on the game's 1080 x 1920
// canvas, drawn into a 540 x 960 surface; once with a change that forces a whole redraw, once
// unchanged, where the renderer only compares the frame with the last one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"

namespace {

namespace ui = engine::ui;

// Builds one crowded canvas and times OffscreenRenderer::render on it in two cases. The benchmarks
// share a BusyInterface, and each has a renderer of its own, which remembers the last frame it
// drew. render answers whether it drew, and both loops use that answer to check that they measure
// the case they are meant to.
constexpr float frameTime = 1.0f / 60.0f;
constexpr int benchSceneIndex = 100;
constexpr int imageCount = 200;
constexpr int labelCount = 50;
constexpr int columns = 10;

const std::vector<std::string> spriteNames = {"tile_body", "tile_face_3", "tile_face_17", "gem",  "satoshi",
                                              "button_green", "panel",   "icon_menu",    "circle", "pill"};

// The canvas: a full-screen table skin, then rows of sprites of the game's sizes, then labels.
class BusyInterface {
 public:
  BusyInterface() {
    // Set before the render facilities are provided, so that no display or sound card is needed;
    // the 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::RenderFacilities::provide(engine_);
    engine_.sceneManager().registerScene(benchSceneIndex, "render bench", [this](engine::Scene& scene) { build(scene); });
    engine_.sceneManager().loadSceneAsync(benchSceneIndex);
    engine_.step(frameTime);
  }

  engine::Engine& engine() { return engine_; }
  // False when the scene was not built or when a sprite was not found, since missing images would
  // make the frame cheaper.
  bool built() const { return counter_ != nullptr && missingSprites_ == 0; }
  // Moves one image and renumbers one label: a frame that differs from the last.
  void change() {
    ++frame_;
    // x alternates between 0 and 1 and the label counts up to 999 before it wraps to 0, so two
    // frames in a row differ in both.
    moving_->anchoredPosition.x = static_cast<float>(frame_ % 2);
    counter_->text = "Coins " + std::to_string(frame_ % 1000);
  }

 private:
  void build(engine::Scene& scene) {
    engine::SpriteLibrary& sprites = engine::platform<engine::SpriteLibrary>(engine_);
    auto& canvas = ui::createCanvas(scene, "Canvas").gameObject();
    ui::createImage(canvas, "Table", sprites.find("tableskin_wood"), engine::Anchors::stretch(), {});
    // Starts at 1 because the table skin is the first of the 200 images.
    for (int i = 1; i < imageCount; ++i) {
      // Ten columns 100 apart, centred: column 0 lies at -450 and column 9 at 450.
      const float x = static_cast<float>(i % columns) * 100 - 450;
      // The integer division gives the row: image 199 is in row 19, at 900 - 1710 = -810. Rows are
      // 90 apart but images 120 high, so neighbouring rows overlap by 30.
      const float y = 900 - static_cast<float>(i / columns) * 90;
      const auto sprite = sprites.find(spriteNames[static_cast<std::size_t>(i) % spriteNames.size()]);
      if (!sprite) ++missingSprites_;
      ui::createImage(canvas, "Image " + std::to_string(i), sprite, engine::Anchors::center(), {96, 120}, {x, y});
    }
    for (int i = 0; i < labelCount; ++i) {
      // Two columns at -260 and 260; label 49 is in row 24, at 900 - 1728 = -828.
      const float x = static_cast<float>(i % 2) * 520 - 260;
      const float y = 900 - static_cast<float>(i / 2) * 72;
      ui::createText(canvas, "Label " + std::to_string(i), "Level " + std::to_string(i) + " - 3,450 sats", 40,
                     engine::Anchors::center(), {500, 60}, {x, y});
    }
    // Plain pointers to objects that the scene owns, good for as long as the scene stays loaded.
    moving_ = engine::RectTransform::of(*canvas.findChild("Image 1"));
    counter_ = canvas.findChild("Label 0")->getComponent<engine::Text>();
  }

  engine::Engine engine_{7};
  engine::RectTransform* moving_ = nullptr;
  engine::Text* counter_ = nullptr;
  int frame_ = 0;
  int missingSprites_ = 0;
};

// Built on the first call, which comes before the timed loop, and then reused by the other
// benchmark.
BusyInterface& interface() {
  static BusyInterface built;
  return built;
}

void BM_RenderChangedFrame(benchmark::State& state) {
  BusyInterface& busy = interface();
  if (!busy.built()) state.SkipWithError("the bench scene did not load");
  engine::OffscreenRenderer renderer(540, 960);
  for (auto _ : state) {
    // No engine step follows the change, so the time is that of drawing alone.
    busy.change();
    if (!renderer.render(busy.engine())) state.SkipWithError("a changed frame was not drawn");
  }
}
BENCHMARK(BM_RenderChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderUnchangedFrame(benchmark::State& state) {
  BusyInterface& busy = interface();
  if (!busy.built()) state.SkipWithError("the bench scene did not load");
  engine::OffscreenRenderer renderer(540, 960);
  // Gives the renderer a frame to compare with; without it the first iteration would draw and trip
  // the check.
  renderer.render(busy.engine());
  for (auto _ : state) {
    if (renderer.render(busy.engine())) state.SkipWithError("an unchanged frame was drawn again");
  }
}
BENCHMARK(BM_RenderUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
