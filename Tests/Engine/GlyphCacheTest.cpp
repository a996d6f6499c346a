/*
 * Draws a title through the canvas renderer into an in-memory surface, so no window is needed, and
 * reads the size of the glyph cache after each draw. The scene is built once, then the title's
 * scale alone changes between draws.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SdlCanvasRenderer.h"
#include "Engine/Render/SdlHandles.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIDrawList.h"
#include "Engine/UI/UIFactory.h"
#include "Support/Harness.h"

namespace {

// A title growing in, as a popup's does, leaves its glyphs at every size it passed.
TEST(GlyphCacheTest, TextThatKeepsChangingSizeKeepsTheCacheWithinItsBudget) {
  const engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(surface, nullptr);
  const engine::RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_NE(sdl, nullptr);
  engine::SdlCanvasRenderer renderer(sdl.get(), *surface);
  testing_support::Harness harness;
  engine::RectTransform* title = nullptr;
  harness.loadScene([&title](engine::Scene& scene) {
    auto& canvas = engine::ui::createCanvas(scene, "Canvas", {540, 960});
    engine::Text& text = engine::ui::createText(canvas.gameObject(), "Title", "Congratulations!", 60,
                                                engine::Anchors::center(), {520, 200});
    title = engine::RectTransform::of(text.gameObject());
  });
  ASSERT_NE(title, nullptr);
  std::size_t most = 0;
  for (int step = 1; step <= 60; ++step) {
    // The scale runs from 1.1 to 7.0, so text of size 60 is asked for at 66 in the first step and
    // at 420 in the last, and no two steps share a size.
    const float scale = 1.0f + static_cast<float>(step) * 0.1f;
    title->localScale = {scale, scale, 1};
    renderer.draw(engine::UIDrawList::collect(harness.engine()), true);
    // The peak is what counts: a cache that has just started again could look small after the last
    // step although it had grown too far before.
    most = std::max(most, renderer.glyphCacheBytes());
  }
  EXPECT_GT(most, 0u) << "the glyphs were drawn";
  // The 4 MB budget and the one glyph that passed it; without the budget: over 100 MB.
  EXPECT_LE(most, std::size_t{6} << 20) << "a glyph past the budget starts the cache again";
}

}  // namespace
