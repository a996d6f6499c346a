/*
 * Draws a small canvas through the offscreen renderer and through an SDL window, and judges the
 * outcome by pixels read back, by whether a render call says it drew, and by saved files. The
 * fixture builds one scene whose images each show a different drawing feature; tests alter it
 * through kept pointers or by looking objects up. Renderers remember what they last drew: a call
 * with no visible change returns false and is not counted, so the number and order of render calls
 * matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/GameWindow.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Anchors;
using engine::Color;
using engine::Image;

constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color yellow{1, 1, 0, 1};

// A 100 x 200 canvas drawn 1:1 into a 100 x 200 surface, so canvas (x, y) is pixel (x, 199 - y).
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sprite library looks names up here: a file saved as Sprites/shot.png is later found as
    // "shot".
    std::filesystem::create_directories(folder.path() / "Sprites");
    engine::RenderFacilities::provide(harness.engine(), folder.path());
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {100, 200});
      engine::GameObject& root = canvas.gameObject();
      engine::ui::createImage(root, "Background", nullptr, Anchors::stretch(), {}).color = red;
      auto white = std::make_shared<const engine::Sprite>(engine::Sprite::solid("white", 4, 4, 255, 255, 255));
      // The size comes before the position, and the position is that of the centre: 40 x 40 at
      // (20, 20) covers canvas x and y from 0 to 40, which is pixel rows 160 to 199.
      engine::ui::createImage(root, "Tinted", white, Anchors::bottomLeft(), {40, 40}, {20, 20}).color = blue;
      fill = &engine::ui::createImage(root, "Fill", white, Anchors::bottomLeft(), {40, 40}, {70, 20});
      fill->color = green;
      fill->type = Image::Type::filled;
      // The image spans x 50 to 90, so half a fill colours 50 to 70 and leaves the red background
      // from 70 on.
      fill->fillAmount = 0.5f;
      Image& faded = engine::ui::createImage(root, "Faded", nullptr, Anchors::bottomLeft(), {40, 40}, {20, 170});
      faded.gameObject().addComponent<engine::CanvasGroup>().alpha = 0.5f;
      under = &engine::ui::createImage(root, "Under", nullptr, Anchors::bottomLeft(), {40, 40}, {70, 170});
      under->color = blue;
      // Has the same rectangle as Under and is created after it, so only sibling order decides
      // which colour shows.
      engine::ui::createImage(root, "Over", nullptr, Anchors::bottomLeft(), {40, 40}, {70, 170}).color = yellow;
      Image& bar = engine::ui::createImage(root, "Bar", white, Anchors::bottomLeft(), {40, 10}, {50, 100});
      bar.color = green;
      // Turned about its centre (50, 100), the 40 x 10 bar covers x 45 to 55 and y 80 to 120
      // instead of x 30 to 70 and y 95 to 105.
      bar.gameObject().getComponent<engine::RectTransform>()->localRotation = 90;
      label = &engine::ui::createText(root, "Label", "<b>W</b>", 40, Anchors::bottomLeft(), {40, 40}, {70, 70});
    });
  }

  // The tolerance of 0.02 is about five steps of an 8-bit channel, enough for rounding in blends.
  // Alpha is not compared.
  void expectPixel(int x, int y, Color expected, const char* what = "") {
    const Color actual = renderer.pixel(x, y);
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << what << " at " << x << "," << y;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << what << " at " << x << "," << y;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << what << " at " << x << "," << y;
  }

  // Outlives the engine, whose sprite library reads from it.
  const testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  engine::OffscreenRenderer renderer{100, 200};
  Image* fill = nullptr;
  Image* under = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(RenderTest, DrawsTintFillAlphaRotationAndSiblingOrder) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  expectPixel(20, 180, blue);
  expectPixel(55, 180, green, "the filled half");
  expectPixel(85, 180, red, "the empty half");
  // White at half alpha over red: red stays 0.5 + 0.5 = 1, while green and blue get 0.5 + 0.
  expectPixel(20, 30, {1, 0.5f, 0.5f, 1});
  expectPixel(85, 30, yellow);
  expectPixel(50, 85, green, "the turned bar stands upright");
  // This point would be green if the bar had not been turned.
  expectPixel(65, 99, red);

  under->gameObject().setAsLastSibling();
  ASSERT_TRUE(renderer.render(harness.engine()));
  expectPixel(85, 30, blue);
}

TEST_F(RenderTest, NothingIsDrawnBesideALetterboxedCanvas) {
  harness.engine().sceneManager().sceneByBuildIndex(testing_support::Harness::testSceneIndex)
      ->find("Canvas/Tinted")
      ->getComponent<engine::RectTransform>()
      ->anchoredPosition = {-10, 20};
  // The 100 x 200 canvas fills the middle third of a 300 x 200 output.
  engine::OffscreenRenderer wide(300, 200);
  ASSERT_TRUE(wide.render(harness.engine()));
  // At x -10 the 40-wide image spans canvas x -30 to 10. The canvas starts at pixel 100 here, so
  // that is pixels 70 to 110: 95 is in the image but outside the canvas, 105 is in both.
  const Color beside = wide.pixel(95, 180);
  EXPECT_LT(beside.r + beside.g + beside.b, 0.01f) << "the part of the image outside the canvas";
  const Color inside = wide.pixel(105, 180);
  EXPECT_GT(inside.b, 0.9f);
  harness.engine().sceneManager().sceneByBuildIndex(testing_support::Harness::testSceneIndex)
      ->find("Canvas/Tinted")
      ->getComponent<engine::RectTransform>()
      ->anchoredPosition = {-12, 20};
  // The image now spans pixels 68 to 108, so it still covers 95, and the cut at the canvas edge
  // has to hold for a renderer that already has a frame.
  ASSERT_TRUE(wide.render(harness.engine()));
  const Color stillBeside = wide.pixel(95, 180);
  EXPECT_LT(stillBeside.r + stillBeside.g + stillBeside.b, 0.01f) << "after a partial redraw";
}

TEST_F(RenderTest, OpaqueSpriteFadesWithItsAlpha) {
  harness.engine().sceneManager().sceneByBuildIndex(testing_support::Harness::testSceneIndex)
      ->find("Canvas/Tinted")
      ->getComponent<Image>()
      ->color = Color{0, 0, 1, 0.5f};
  // The sprite's own pixels are all fully opaque, so blending has to follow the tint's alpha: half
  // blue over half red gives (0.5, 0, 0.5).
  ASSERT_TRUE(renderer.render(harness.engine()));
  expectPixel(20, 180, Color{0.5f, 0, 0.5f, 1}, "half-faded opaque sprite over red");
}

TEST_F(RenderTest, SlicedImageKeepsItsBorderAtSpriteSize) {
  // An 8 x 8 sprite: a 2-pixel blue frame around green.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool frame = x < 2 || y < 2 || x > 5 || y > 5;
      // Four bytes a pixel in the order red, green, blue, alpha.
      pixels.insert(pixels.end(), {0, static_cast<std::uint8_t>(frame ? 0 : 255), static_cast<std::uint8_t>(frame ? 255 : 0), 255});
    }
  }
  auto framed = std::make_shared<const engine::Sprite>("framed", 8, 8, std::move(pixels));
  engine::GameObject& root = *harness.engine().sceneManager().scene(0).find("Canvas");
  // Centred at (30, 90), the panel covers x 0 to 60 and pixel rows 80 to 139. Plain stretching
  // would scale by 60 / 8 = 7.5 and make the 2-pixel frame 15 wide, which is why the points 10 or
  // 11 units in must be green.
  Image& panel = engine::ui::createImage(root, "Panel", framed, Anchors::bottomLeft(), {60, 60}, {30, 90});
  panel.type = Image::Type::sliced;
  panel.border = {2, 2, 2, 2};
  ASSERT_TRUE(renderer.render(harness.engine()));
  expectPixel(1, 90, blue, "the border stays 2 units wide");
  expectPixel(10, 90, green, "a stretched sprite would still be blue here");
  expectPixel(30, 138, blue, "the bottom border");
  expectPixel(30, 128, green);
}

TEST_F(RenderTest, DrawsTextFromTheFonts) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  int whitePixels = 0;
  // The label's rectangle: x 50 to 90 and canvas y 50 to 90, which is pixel rows 110 to 149.
  for (int y = 110; y < 150; ++y) {
    for (int x = 50; x < 90; ++x) {
      const Color pixel = renderer.pixel(x, y);
      // The red background and the green bar that reaches into this area both lack blue, so only
      // the white glyph passes.
      if (pixel.g > 0.9f && pixel.b > 0.9f) ++whitePixels;
    }
  }
  EXPECT_GT(whitePixels, 40);
}

TEST_F(RenderTest, UnchangedFrameDrawsNothing) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  harness.frames(3);
  EXPECT_FALSE(renderer.render(harness.engine()));
  // Moves the filled edge from x 70 to x 80.
  fill->fillAmount = 0.75f;
  EXPECT_TRUE(renderer.render(harness.engine()));
  expectPixel(65, 180, green);
  EXPECT_FALSE(renderer.render(harness.engine()));
  // Of the four render calls, only the first and the one after the fill changed drew.
  EXPECT_EQ(renderer.drawnFrames(), 2);
}

TEST_F(RenderTest, EasingThatOnlyCreepsBelowAPixelDrawsNothingUntilItAddsUp) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  for (int step = 0; step < 5; ++step) {
    // On a 40-pixel image one step moves the edge by 0.00004 of a pixel, and all five by 0.0002.
    fill->fillAmount += 1e-6f;
    EXPECT_FALSE(renderer.render(harness.engine())) << "step " << step;
  }
  // It shows once the filled edge reaches another whole pixel.
  for (int step = 0; step < 20000 && !renderer.render(harness.engine()); ++step) fill->fillAmount += 1e-5f;
  // One pixel is 1 / 40 = 0.025 of the fill, at most about 2500 steps of 1e-5, so the limit of
  // 20000 only stops a loop that would never draw.
  EXPECT_EQ(renderer.drawnFrames(), 2);
}

TEST_F(RenderTest, ScreenshotLoadsBackAsASprite) {
  renderer.render(harness.engine());
  ASSERT_TRUE(renderer.saveScreenshot(folder.path() / "Sprites" / "shot.png"));
  engine::SpriteLibrary& sprites = engine::platform<engine::SpriteLibrary>();
  const auto shot = sprites.find("shot");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width(), 100);
  ASSERT_EQ(shot->height(), 200);
  // Row 180 counted from the top, column 20, four bytes a pixel: byte 72080 holds the red of a
  // point inside the tinted square, and two bytes on is its blue.
  const std::size_t at = (180 * 100 + 20) * 4;
  EXPECT_EQ((*shot->pixels())[at], 0);
  EXPECT_EQ((*shot->pixels())[at + 2], 255) << "the tinted square is blue";
  EXPECT_EQ(sprites.find("missing"), nullptr);
  EXPECT_EQ(sprites.find("../Sprites/shot"), nullptr) << "names never reach outside the folder";
}

TEST_F(RenderTest, WindowPresentsOnlyChangedFramesAndSavesThem) {
  // The dummy video driver: a window with a framebuffer in memory, on any machine.
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::GameWindow window(harness.engine(), {"test", 100, 200});
  EXPECT_TRUE(window.pollEvents());
  EXPECT_TRUE(window.render());
  EXPECT_FALSE(window.render());
  fill->fillAmount = 1;
  EXPECT_TRUE(window.render());
  EXPECT_EQ(window.presentedFrames(), 2);
  const auto file = folder.path() / "window.png";
  ASSERT_TRUE(window.saveScreenshot(file));
  std::ifstream png(file, std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  // A PNG file starts with the non-text byte 0x89, and the three letters follow it.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// SDL takes a resize before the window's event of it comes: the frames drawn meanwhile take the
// new surface, and none logs an error. The window never gets smaller than its minimum.
TEST_F(RenderTest, WindowResizedBeforeItsEventDrawsOnTheNewSurfaceWithoutAnError) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  const auto logFile = folder.path() / "debug.log";
  // Opened before the window is made, so errors logged during its creation count too.
  engine::Log::openFile(logFile);
  engine::GameWindow window(harness.engine(), {"test", 540, 960});
  // Resizing through SDL's own handle changes the window without telling GameWindow, which is the
  // situation under test.
  SDL_Window* const sdlWindow = SDL_GetWindowFromID(window.windowId());
  ASSERT_NE(sdlWindow, nullptr);
  ASSERT_TRUE(window.render());
  struct Size {
    int width;
    int height;
  };
  // Growing, turning to landscape, shrinking and growing again each replace the surface with one
  // of another size.
  for (const Size size : {Size{720, 1280}, Size{1000, 700}, Size{360, 640}, Size{800, 1400}}) {
    SDL_SetWindowSize(sdlWindow, size.width, size.height);
    EXPECT_TRUE(window.render()) << size.width << " x " << size.height << ": the resized window drew nothing";
    EXPECT_TRUE(window.pollEvents());
    // Whether this frame draws is left open; it is here for any error it might log once the event
    // has been taken.
    window.render();
  }
  SDL_SetWindowSize(sdlWindow, 400, 400);
  Size smallest{};
  SDL_GetWindowSize(sdlWindow, &smallest.width, &smallest.height);
  EXPECT_EQ(smallest.width, 400);
  EXPECT_EQ(smallest.height, engine::GameWindow::Options{}.minimumHeight) << "a 400 x 400 window shows nothing readable";
  EXPECT_TRUE(window.render());
  // Closed before the file is read back, so that the text is complete.
  engine::Log::closeFile();
  std::ostringstream logged;
  logged << std::ifstream(logFile).rdbuf();
  EXPECT_EQ(logged.str().find("ERROR"), std::string::npos) << logged.str();
}

}  // namespace
