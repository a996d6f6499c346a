/*
 * Runs SdlCanvasRenderer on an SDL software renderer that draws into a surface in memory. render()
 * collects the engine's draw list and draws it, while saveScreenshot() and pixel() read the same
 * surface afterwards.
 */
#include "Engine/Render/OffscreenRenderer.h"

#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlCanvasRenderer.h"
#include "Engine/Render/SdlHandles.h"

namespace engine {

struct OffscreenRenderer::Impl {
  // Members are destroyed from last to first: the canvas and the renderer both use the surface, so
  // it has to stay declared before them.
  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<SdlCanvasRenderer> canvas;
  std::int64_t drawn = 0;
};

OffscreenRenderer::OffscreenRenderer(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!impl_->surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
  impl_->renderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
  if (!impl_->renderer) throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
  // The canvas gets the surface as well, because it blends some sprites straight into its pixels.
  impl_->canvas = std::make_unique<SdlCanvasRenderer>(impl_->renderer.get(), *impl_->surface);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::render(Engine& engine, bool force) {
  SdlCanvasRenderer& canvas = *impl_->canvas;
  if (!canvas.draw(UIDrawList::collect(engine, canvas.lastCommandCount()), force)) return false;
  // Carries out the commands SDL still has queued, so that later reads of the surface see the
  // finished frame.
  SDL_RenderPresent(impl_->renderer.get());
  ++impl_->drawn;
  return true;
}

bool OffscreenRenderer::saveScreenshot(const std::filesystem::path& file) const {
  if (IMG_SavePNG(impl_->surface.get(), file.c_str()) != 0) {
    Log::error("screenshot " + file.string() + " was not written: " + IMG_GetError());
    return false;
  }
  return true;
}

Color OffscreenRenderer::pixel(int x, int y) const {
  const SDL_Surface* surface = impl_->surface.get();
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color::clear();
  // Rows are pitch bytes apart, which may be more than four times the width.
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

int OffscreenRenderer::width() const { return impl_->surface->w; }
int OffscreenRenderer::height() const { return impl_->surface->h; }
std::int64_t OffscreenRenderer::drawnFrames() const { return impl_->drawn; }

int OffscreenRenderer::lastDrawnArea() const {
  int area = 0;
  // The drawn rectangles never overlap, so no pixel is counted twice.
  for (const SDL_Rect& rect : impl_->canvas->drawnRects()) area += rect.w * rect.h;
  return area;
}

}  // namespace engine
