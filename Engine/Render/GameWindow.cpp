/*
 * Ties an SDL window to the engine: events go in as pointer, key, text and focus input, and drawn
 * frames come out on the window's surface. The surface, the renderer on it and the canvas drawer
 * form a chain that is built and dropped together, and a change of window size or a failed present
 * rebuilds it. Drawing is skipped while nothing changed, unless redrawNeeded asks for a whole
 * frame. Pointer positions are mapped with the letterbox of the last frame drawn, so input depends
 * on rendering too.
 */
#include "Engine/Render/GameWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SdlCanvasRenderer.h"
#include "Engine/Render/SdlHandles.h"
#include "Engine/UI/UIInput.h"

namespace engine {

struct GameWindow::Impl {
  explicit Impl(Engine& running) : engine(running) {}
  // Runs also when the constructor throws halfway, so each step copes with what was never made.
  // The wake handler goes first, as it pushes SDL events. The canvas draws through the renderer
  // and the renderer onto the window's surface, so they go in that order. The engine must still
  // exist here.
  ~Impl() {
    engine.mainThreadQueue()->setWakeHandler(nullptr);
    canvas.reset();
    renderer.reset();
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A software renderer onto the window's own surface, so that a frame can present just the
  // rectangles it changed. A resize replaces the surface, and with it the renderer.
  bool attachRenderer();
  // Whether the window's size has left its surface's: a resize whose event has not come yet.
  bool surfaceOutOfDate() const;
  bool drawFrame();
  bool present();
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleKey(const SDL_KeyboardEvent& event);
  // From window pixels with y down to canvas units with y up. With a 1080 x 1920 canvas in a 540 x
  // 960 window the scale is 0.5, so a click at (270, 240) becomes (540, 1440). Without a canvas
  // drawer the result is the origin.
  Vector2 canvasPoint(int x, int y) const {
    if (!canvas) return {};
    return canvas->letterbox().toCanvas({static_cast<float>(x), static_cast<float>(y)});
  }

  Engine& engine;
  bool videoStarted = false;
  WindowPtr window;
  // The size of the surface drawn on; none before one is attached.
  SDL_Point surfaceSize{0, 0};
  RendererPtr renderer;
  std::unique_ptr<SdlCanvasRenderer> canvas;
  bool quitRequested = false;
  Uint32 wakeEvent = 0;
  bool redrawNeeded = true;
  std::int64_t presented = 0;
};

GameWindow::GameWindow(Engine& engine, const Options& options) : impl_(std::make_unique<Impl>(engine)) {
  // Software drawing into the window's own framebuffer (X11 shared memory), never through GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no video: ") + SDL_GetError());
  impl_->videoStarted = true;
  impl_->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, SDL_WINDOW_RESIZABLE));
  if (!impl_->window) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(impl_->window.get(), options.minimumWidth, options.minimumHeight);
  if (!impl_->attachRenderer()) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  // Work posted from another thread wakes an idle wait through an event of our own.
  impl_->wakeEvent = SDL_RegisterEvents(1);
  // SDL returns this value when it has no event numbers left; waits then simply last until a
  // window event or their timeout. The handler copies the number, so it does not reach into Impl
  // from the posting thread.
  if (impl_->wakeEvent != static_cast<Uint32>(-1)) {
    engine.mainThreadQueue()->setWakeHandler([type = impl_->wakeEvent] {
      SDL_Event wake{};
      wake.type = type;
      SDL_PushEvent(&wake);
    });
  }
}

void GameWindow::waitForEvents(double seconds) {
  // Rounded up: a wait cut to zero milliseconds would spin until the due time.
  SDL_WaitEventTimeout(nullptr, std::max(0, static_cast<int>(std::ceil(seconds * 1000))));
}

bool GameWindow::Impl::attachRenderer() {
  canvas.reset();
  renderer.reset();
  redrawNeeded = true;
  // A failed attach leaves no canvas and a zero size, which makes the next render() try again.
  surfaceSize = {0, 0};
  SDL_Surface* surface = SDL_GetWindowSurface(window.get());
  if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface));
  if (!renderer) return false;
  canvas = std::make_unique<SdlCanvasRenderer>(renderer.get(), *surface);
  surfaceSize = {surface->w, surface->h};
  return true;
}

bool GameWindow::Impl::surfaceOutOfDate() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window.get(), &width, &height);
  return surfaceSize.x != width || surfaceSize.y != height;
}

bool GameWindow::Impl::drawFrame() {
  // The previous command count is passed on as the likely size of the new list. A forced draw
  // repaints everything, as a fresh surface holds nothing of the last frame.
  const bool drew = canvas->draw(UIDrawList::collect(engine, canvas->lastCommandCount()), redrawNeeded);
  redrawNeeded = false;
  return drew;
}

bool GameWindow::Impl::present() {
  const std::vector<SDL_Rect>& rects = canvas->drawnRects();
  return SDL_UpdateWindowSurfaceRects(window.get(), rects.data(), static_cast<int>(rects.size())) == 0;
}

GameWindow::~GameWindow() = default;

bool GameWindow::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->handle(event);
  // Nothing resets the request, so after a quit event every later call returns false as well.
  return !impl_->quitRequested;
}

void GameWindow::Impl::handle(const SDL_Event& event) {
  UIInput& input = platform<UIInput>(engine);
  switch (event.type) {
    case SDL_QUIT:
      quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) input.pointerDown(canvasPoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) input.pointerUp(canvasPoint(event.button.x, event.button.y));
      break;
    case SDL_KEYDOWN:
      handleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      input.typeText(event.text.text);
      break;
    // The wake event ends up here: its arrival has already ended the wait, and it needs no
    // handling.
    default:
      break;
  }
}

void GameWindow::Impl::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.setApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.setApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Not fatal, since render() attaches again before it draws.
      if (!attachRenderer()) Log::error(std::string("no renderer after a resize: ") + SDL_GetError());
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      // The window may have lost its pixels while the draw list stayed equal, so the skip of
      // unchanged frames must be overridden.
      redrawNeeded = true;
      break;
    default:
      break;
  }
}

void GameWindow::Impl::handleKey(const SDL_KeyboardEvent& event) {
  // Held keys count as one press; repeated characters still come in as text input.
  if (event.repeat) return;
  UIInput& input = platform<UIInput>(engine);
  const bool paste = event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL);
  if (paste && SDL_HasClipboardText()) {
    std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    if (text) input.typeText(text.get());
    // The paste replaces the key press. With no text on the clipboard, Ctrl+V goes on as an
    // ordinary V.
    return;
  }
  const char* name = SDL_GetKeyName(event.keysym.sym);
  if (name && *name) input.pressKey(name);
}

bool GameWindow::render() {
  Impl& impl = *impl_;
  if ((!impl.canvas || impl.surfaceOutOfDate()) && !impl.attachRenderer()) {
    Log::error(std::string("no window surface to draw on: ") + SDL_GetError());
    return false;
  }
  // False here means an unchanged frame, not an error.
  if (!impl.drawFrame()) return false;
  // A surface that went invalid all the same is replaced, and the frame drawn on it whole.
  if (!impl.present() && !(impl.attachRenderer() && impl.drawFrame() && impl.present())) {
    Log::error(std::string("window not updated: ") + SDL_GetError());
    return false;
  }
  ++impl.presented;
  return true;
}

bool GameWindow::saveScreenshot(const std::filesystem::path& file) {
  if (!impl_->renderer) return false;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(impl_->renderer.get(), &width, &height);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  // Surface and read use the same pixel format, so the rows land as the PNG writer expects them.
  if (!shot || SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    Log::error("screenshot " + file.string() + " was not read: " + SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
    Log::error("screenshot " + file.string() + " was not written: " + IMG_GetError());
    return false;
  }
  return true;
}

std::int64_t GameWindow::presentedFrames() const { return impl_->presented; }

std::uint32_t GameWindow::windowId() const { return SDL_GetWindowID(impl_->window.get()); }

}  // namespace engine
