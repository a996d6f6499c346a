/*
 * Compares a renderer that repaints what changed since its last draw with a new one that paints
 * the whole scene, pixel by pixel. The fixture builds a scene in which most things overlap
 * something else, because a repaint must restore what lies under and over the changed part. Each
 * Change alters that scene, a frame runs, and the partial renderer draws on top of the picture it
 * already holds. The order matters: without a first full draw there would be no earlier picture to
 * build on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Anchors;
using engine::Color;
namespace ui = engine::ui;

// A sprite whose every pixel differs from its neighbours, so that a copy off by one pixel shows.
std::shared_ptr<const engine::Sprite> gradient(std::string name) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Red rises by 16 a column and green by 16 a row, up to 240, which still fits a byte. The
      // two left columns are half transparent, so painting them twice over the same picture would
      // show.
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 128,
                                   static_cast<std::uint8_t>(x < 2 ? 128 : 255)});
    }
  }
  return std::make_shared<const engine::Sprite>(std::move(name), 16, 16, std::move(pixels));
}

// One way to alter the scene. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct Change {
  std::string name;
  std::function<void(engine::Scene&)> apply;
  // Applied this many times, drawing after each: changes below a pixel that add up.
  int repeats = 1;
};

// A board of overlapping images and a label under a half-transparent popup, drawn at 1.5 times
// the canvas size so that every copy is scaled.
class PartialRedrawTest : public ::testing::TestWithParam<Change> {
 protected:
  void SetUp() override {
    engine::RenderFacilities::provide(harness.engine(), folder.path());
    scene = &harness.loadScene([](engine::Scene& built) {
      auto& canvas = ui::createCanvas(built, "Canvas", {200, 200});
      engine::GameObject& root = canvas.gameObject();
      // Opaque and stretched over the canvas: where a tile moves away or is removed, the repaint
      // has to bring this colour back.
      ui::createImage(root, "Table", nullptr, Anchors::stretch(), {}).color = {0.1f, 0.4f, 0.2f, 1};
      // Tiles are 37 by 41 but stand 27 apart and 9 higher each time, so neighbours share an area
      // of 10 by 32. At 1.5 times the size a tile is 55.5 pixels wide, so its edges cannot both
      // fall on whole pixels.
      for (int i = 0; i < 6; ++i) {
        auto& tile = ui::createImage(root, "Tile" + std::to_string(i), gradient("tile"), Anchors::bottomLeft(), {37, 41},
                                     {30.0f + 27 * i, 40.0f + 9 * i});
        tile.color = {1, 1, 0.9f, 1};
      }
      auto& turned = ui::createImage(root, "Turned", gradient("turned"), Anchors::bottomLeft(), {50, 20}, {100, 150});
      // Turned by 30 degrees, the 50 by 20 sprite covers a box of about 53 by 42, so the area to
      // repaint cannot be taken from its unturned rectangle.
      turned.gameObject().getComponent<engine::RectTransform>()->localRotation = 30;
      ui::createText(root, "Label", "Board reward", 18, Anchors::bottomLeft(), {120, 30}, {70, 180});
      engine::GameObject& popup = ui::createRect(root, "Popup", Anchors::bottomLeft(), {80, 60}, {150, 60}).gameObject();
      // Being half transparent, it must be blended once over freshly painted content; blending it
      // again over the old picture would darken it.
      ui::createImage(popup, "Backdrop", nullptr, Anchors::stretch(), {}).color = {0, 0, 0, 0.5f};
    });
    harness.frames(1);
  }

  // The path must name an object of the built scene, as the pointer is not checked.
  engine::GameObject& find(const std::string& path) { return *scene->find(path); }
  // Paints the current scene from scratch with a renderer that has no earlier picture and counts
  // the pixels whose red, green or blue differ at all. Alpha is not compared. The 300 by 300 size
  // is the 200 by 200 canvas at 1.5 times.
  static int differingPixels(const engine::OffscreenRenderer& partial, engine::Engine& engine) {
    engine::OffscreenRenderer whole(300, 300);
    whole.render(engine, true);
    int differing = 0;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 300; ++x) {
        const Color a = partial.pixel(x, y);
        const Color b = whole.pixel(x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
      }
    }
    return differing;
  }
  engine::RectTransform& rectOf(const std::string& path) { return *find(path).getComponent<engine::RectTransform>(); }

  // Declared before the harness and so destroyed after it: the engine's render facilities were
  // given this folder's path.
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  engine::Scene* scene = nullptr;
};

TEST_P(PartialRedrawTest, APartialRedrawShowsTheSamePixelsAsAWholeOne) {
  engine::OffscreenRenderer partial(300, 300);
  partial.render(harness.engine(), true);
  bool drew = false;
  for (int step = 0; step < GetParam().repeats; ++step) {
    GetParam().apply(*scene);
    harness.frames(1);
    // The render call stands on the left of the || on purpose: the other way round, one successful
    // draw would short-circuit the later ones, and changes that add up would not be drawn step by
    // step.
    drew = partial.render(harness.engine()) || drew;
  }
  ASSERT_TRUE(drew);
  // Equal pixels prove little if everything was repainted, so the last draw must have covered less
  // than the full 90000 pixels.
  EXPECT_LT(partial.lastDrawnArea(), 300 * 300);
  EXPECT_EQ(differingPixels(partial, harness.engine()), 0);
}

TEST_F(PartialRedrawTest, AMoveSmallerThanAPixelIsDrawnOnlyOnceItAddsUpToOne) {
  engine::OffscreenRenderer partial(300, 300);
  partial.render(harness.engine(), true);
  int drawn = 0;
  for (int step = 0; step < 8; ++step) {
    rectOf("Canvas/Tile2").anchoredPosition.x += 0.1f;
    harness.frames(1);
    drawn += partial.render(harness.engine()) ? 1 : 0;
    // Checked on steps that drew nothing too: skipping a draw is right only while a whole redraw
    // would give the same picture.
    EXPECT_EQ(differingPixels(partial, harness.engine()), 0) << "after step " << step;
  }
  // 0.15 pixels a step, 1.2 in all: each edge lands on a new whole pixel at most twice.
  EXPECT_GE(drawn, 1);
  // The tile moves sideways, so its left and right edges matter: two edges, two landings each,
  // four draws at most.
  EXPECT_LE(drawn, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PartialRedrawTest,
    ::testing::Values(
        Change{"Move", [](engine::Scene& s) { s.find("Canvas/Tile2")->getComponent<engine::RectTransform>()->anchoredPosition += {7.3f, -3.1f}; }},
        Change{"Fade", [](engine::Scene& s) { s.find("Canvas/Tile3")->addComponent<engine::CanvasGroup>().alpha = 0.4f; }},
        Change{"ImageAddedToADrawnObject",
               [](engine::Scene& s) { s.find("Canvas/Popup")->addComponent<engine::Image>().color = {0.9f, 0.2f, 0.5f, 1}; }},
        Change{"SpriteSwap", [](engine::Scene& s) { s.find("Canvas/Tile1")->getComponent<engine::Image>()->sprite = gradient("other"); }},
        Change{"Tint", [](engine::Scene& s) { s.find("Canvas/Tile4")->getComponent<engine::Image>()->color = {0.6f, 0.6f, 1, 1}; }},
        Change{"TextChange", [](engine::Scene& s) { s.find("Canvas/Label")->getComponent<engine::Text>()->text = "Shuffle"; }},
        Change{"Removed", [](engine::Scene& s) { engine::GameObject::destroy(s.find("Canvas/Tile0")); }},
        Change{"TwoOverlapping",
               [](engine::Scene& s) {
                 // Both tiles change in the same frame and overlap each other, so the areas to
                 // repaint overlap as well.
                 s.find("Canvas/Tile2")->getComponent<engine::RectTransform>()->anchoredPosition += {5, 5};
                 s.find("Canvas/Tile3")->getComponent<engine::RectTransform>()->localScale = {1.2f, 1.2f, 1};
               }},
        Change{"UnderThePopup", [](engine::Scene& s) { s.find("Canvas/Tile5")->getComponent<engine::Image>()->color = {1, 0.3f, 0.3f, 1}; }},
        Change{"TurnedSprite", [](engine::Scene& s) { s.find("Canvas/Turned")->getComponent<engine::RectTransform>()->localRotation = 41; }},
        Change{"BroughtToFront", [](engine::Scene& s) { s.find("Canvas/Tile1")->setAsLastSibling(); }},
        Change{"CreepingMove",
               [](engine::Scene& s) { s.find("Canvas/Tile2")->getComponent<engine::RectTransform>()->anchoredPosition += {0.25f, -0.15f}; },
               9},
        Change{"CreepingPulse",
               [](engine::Scene& s) { s.find("Canvas/Tile3")->getComponent<engine::RectTransform>()->localScale += {0.01f, 0.01f, 0}; },
               12},
        Change{"CreepingFade", [](engine::Scene& s) { s.find("Canvas/Tile4")->getComponent<engine::Image>()->color.a -= 0.0015f; }, 6}),
    [](const auto& info) { return info.param.name; });

}  // namespace
