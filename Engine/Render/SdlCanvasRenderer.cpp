/*
 * Paints a UIDrawList, repainting only what changed since the last draw. draw() compares the new
 * list with the kept one and then does nothing, repaints damaged rectangles or redraws the whole
 * frame; both kinds of repaint go through drawCommand() and finish in endDraw(), which ages the
 * caches. Axis-aligned sprites are scaled in memory and blended straight into the target surface,
 * while the rest goes through the SDL renderer, whose queue must be flushed before each direct
 * blend. clip_ has to match the renderer's clip rectangle, because the direct blends do not pass
 * through SDL's clipping.
 */
#include "Engine/Render/SdlCanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/SurfaceBlend.h"

namespace engine {
namespace {

// Entries for glyphs that could not be rendered count here too.
constexpr std::size_t glyphCacheLimit = 4096;
// Text that changes size (a popup growing in) leaves its glyphs at every size behind: past this
// many bytes of glyph pixels the cache starts again.
constexpr std::size_t glyphCacheByteLimit = std::size_t{4} << 20;
constexpr int largestGlyphPixels = 512;
// Limits the size of the whole fitted sprite, not just its visible part; placeFitted() gives no
// placement beyond it.
constexpr int maximumTextureSide = 4096;
// Draws after which a fitted copy nobody drew is released (animated sizes leave many behind).
constexpr std::int64_t fittedTextureLifetime = 60;
// A sprite drawn at a new size within this many draws of its last new size is taken to be animating.
constexpr std::int64_t animatedRefitDraws = 30;

// Clamps before scaling, so out-of-range colours cannot wrap around; 0.5 becomes 127.5 and rounds
// to 128.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Multiplies the colour channels of an ARGB8888 surface by a 0xRRGGBB tint.
void tintPixels(SDL_Surface& surface, std::uint32_t tint) {
  const std::uint32_t red = (tint >> 16) & 0xFF;
  const std::uint32_t green = (tint >> 8) & 0xFF;
  const std::uint32_t blue = tint & 0xFF;
  for (int row = 0; row < surface.h; ++row) {
    auto* pixel = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + row * surface.pitch);
    for (int column = 0; column < surface.w; ++column, ++pixel) {
      // Alpha stays as it is and the division rounds down: a channel of 200 under a tint of 128
      // gives 25600 / 255 = 100.
      const std::uint32_t value = *pixel;
      *pixel = (value & 0xFF000000) | ((((value >> 16) & 0xFF) * red / 255) << 16) |
               ((((value >> 8) & 0xFF) * green / 255) << 8) | ((value & 0xFF) * blue / 255);
    }
  }
}

// Past this many rectangles one around them all redraws faster than each apart.
constexpr std::size_t mostRects = 12;

// Joins rectangles that overlap until none do; too many become one around them all.
std::vector<SDL_Rect> mergedRects(std::vector<SDL_Rect> rects) {
  // Each join starts the scan again, since the grown rectangle may now reach one that was already
  // passed over. With x spans 0-10, 17-25 and 8-18 on one row, the first and third join into 0-18,
  // which then overlaps the second. Each join removes a rectangle, so the loop ends.
  bool joined = true;
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // Rectangles that only share an edge do not intersect and stay apart.
        if (!SDL_HasIntersection(&rects[i], &rects[j])) continue;
        SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        break;
      }
    }
  }
  if (rects.size() > mostRects) {
    for (std::size_t i = 1; i < rects.size(); ++i) SDL_UnionRect(&rects[0], &rects[i], &rects[0]);
    rects.resize(1);
  }
  return rects;
}

// The sprite's pixels in the renderer's own format.
SurfacePtr argbCopy(const Sprite& sprite, const Sprite::Pixels& rgbaPixels) {
  // SDL wants a mutable pointer, but the wrapping surface is only read. It borrows the bytes, so
  // they must outlive this call; the converted copy owns its own.
  auto* pixels = const_cast<std::uint8_t*>(rgbaPixels.data());
  const SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(pixels, sprite.width(), sprite.height(), 32, sprite.width() * 4,
                                                           SDL_PIXELFORMAT_RGBA32));
  return SurfacePtr(rgba ? SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
}

// Tolerates rounding noise in b and c but wants a and d strictly positive. Sprites and fills that
// fail this go through blit(), which handles rotation and mirroring.
bool axisAligned(const Transform2D& transform) {
  return std::abs(transform.b) < 1e-6f && std::abs(transform.c) < 1e-6f && transform.a > 0 && transform.d > 0;
}

}  // namespace

// Neither pointer is owned. The target must be the surface the renderer draws into, or direct
// blends and SDL's drawing would land in different places.
SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* renderer, SDL_Surface& target) : renderer_(renderer), target_(&target) {}

// Returns whether it painted. A partial repaint needs an earlier draw at the same output size; the
// first draw, a resize or force leads to a whole one.
bool SdlCanvasRenderer::draw(UIDrawList list, bool force) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const bool sameOutput = width == outputWidth_ && height == outputHeight_;
  if (!force && drewOnce_ && sameOutput) {
    // The predicate lets commands that differ by less than a pixel or a colour step count as
    // unchanged. It measures with the letterbox of the last whole draw, which is still set here.
    const DrawListDiff diff = DrawListDiff::between(
        last_, list, [this](const DrawCommand& a, const DrawCommand& b) { return drawsSamePixels(a, b); });
    if (diff.empty()) return false;
    if (!diff.everything) {
      drawDamaged(std::move(list), diff);
      return true;
    }
  }
  outputWidth_ = width;
  outputHeight_ = height;
  // The letterbox has to be set before drawWhole(), which places commands and records their bounds
  // with it. Partial draws keep it, so the bounds they reuse stay comparable.
  setLetterbox(Letterbox::fit(list.canvasSize(), width, height));
  drawWhole(std::move(list));
  return true;
}

// Rounds both edges and subtracts, instead of rounding the size, so the far edge falls on its own
// nearest pixel. A 1920x1080 canvas in a 1280x800 output has scale 0.667 and offset (0, 40),
// giving the frame {0, 40, 1280, 720}.
SDL_Rect SdlCanvasRenderer::frameRect() const {
  const int left = static_cast<int>(std::lround(letterbox_.offset.x));
  const int top = static_cast<int>(std::lround(letterbox_.offset.y));
  return {left, top, static_cast<int>(std::lround(letterbox_.offset.x + letterbox_.canvas.x * letterbox_.scale)) - left,
          static_cast<int>(std::lround(letterbox_.offset.y + letterbox_.canvas.y * letterbox_.scale)) - top};
}

void SdlCanvasRenderer::setLetterbox(const Letterbox& letterbox) {
  letterbox_ = letterbox;
  // frame_ must follow every change of letterbox_, since pixelBounds() places with one and cuts
  // with the other.
  frame_ = frameRect();
}

void SdlCanvasRenderer::drawWhole(UIDrawList list) {
  const SDL_Rect frame = frame_;
  const bool frameFillsOutput = frame.x <= 0 && frame.y <= 0 && frame.x + frame.w >= outputWidth_ &&
                                frame.y + frame.h >= outputHeight_;
  // The clear is skipped only when the first command alone hides every output pixel. Testing for
  // an empty list first keeps front() valid.
  if (list.empty() || !frameFillsOutput || !coversOutput(list.commands().front())) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // The bars beside a letterboxed canvas stay empty, whatever lies outside the canvas.
  SDL_RenderSetClipRect(renderer_, &frame);
  // Direct blends take their limit from clip_, so it is set along with SDL's clip.
  clip_ = frame;
  for (const DrawCommand& command : list.commands()) drawCommand(command);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The bars belong to the drawn area as well, since a whole draw may have cleared them.
  drawnRects_.assign(1, SDL_Rect{0, 0, outputWidth_, outputHeight_});
  last_ = std::move(list);
  lastBounds_.clear();
  // lastBounds_ runs parallel to the commands of last_, index for index; partial draws rely on
  // that.
  for (const DrawCommand& command : last_.commands()) lastBounds_.push_back(pixelBounds(command));
  drewOnce_ = true;
  endDraw();
}

// Repaints the areas where removed commands were and added ones will be. Removed indices refer to
// last_, added ones to the new list.
void SdlCanvasRenderer::drawDamaged(UIDrawList list, const DrawListDiff& diff) {
  std::vector<SDL_Rect> damaged;
  for (const std::size_t index : diff.removed) {
    if (lastBounds_[index]) damaged.push_back(*lastBounds_[index]);
  }
  for (const std::size_t index : diff.added) {
    if (const auto bounds = pixelBounds(list.commands()[index])) damaged.push_back(*bounds);
  }
  // This is empty when all changes lie outside the frame: nothing is painted then, but the new
  // list is still remembered.
  drawnRects_ = mergedRects(std::move(damaged));
  // Has to follow the loop over diff.removed, because it replaces lastBounds_, and to precede the
  // painting, which reads last_ and the new bounds.
  rememberDrawn(std::move(list), diff);
  const std::vector<DrawCommand>& commands = last_.commands();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& rect : drawnRects_) {
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = rect;
    // Opaque black takes the place of a clear, since SDL_RenderClear ignores the clip rectangle
    // and would wipe the whole output.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &rect);
    // Every command touching the rectangle is drawn again, in list order, so that unchanged layers
    // below and above the change are restored. The clip keeps them from being blended a second
    // time outside it.
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (lastBounds_[i] && SDL_HasIntersection(&*lastBounds_[i], &rect)) drawCommand(commands[i]);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  endDraw();
}

// Makes the new list the remembered one, computing bounds only for added commands and carrying the
// others over. Needs both index lists in ascending order and the kept commands in the same order
// in both lists.
void SdlCanvasRenderer::rememberDrawn(UIDrawList list, const DrawListDiff& diff) {
  // A kept command stays as it was last drawn, so that changes too small to draw add up
  // until they show; its pixel bounds stay known.
  std::vector<std::optional<SDL_Rect>> bounds;
  bounds.reserve(list.commands().size());
  std::size_t removed = 0;
  std::size_t added = 0;
  std::size_t old = 0;
  // Going from A B C to A X C, with 1 both removed and added: index 0 keeps A and moves old to 1;
  // index 1 is new, so X gets fresh bounds; index 2 first steps old past the removed B, then takes
  // over C and its bounds.
  for (std::size_t index = 0; index < list.commands().size(); ++index) {
    if (added < diff.added.size() && diff.added[added] == index) {
      ++added;
      bounds.push_back(pixelBounds(list.commands()[index]));
      continue;
    }
    while (removed < diff.removed.size() && diff.removed[removed] == old) ++removed, ++old;
    bounds.push_back(lastBounds_[old]);
    // Refers into last_, so it has to be used before last_ is replaced below.
    const DrawCommand& kept = last_.commands()[old++];
    if (!(kept == list.commands()[index])) list.replaceCommand(index, kept);
  }
  last_ = std::move(list);
  lastBounds_ = std::move(bounds);
}

// The smallest box of whole pixels around the transformed rectangle, cut to the frame; none when
// nothing of it is inside. It decides what gets erased and repainted, so it may be too large but
// not too small, or stale pixels would remain.
std::optional<SDL_Rect> SdlCanvasRenderer::pixelBounds(const DrawCommand& command) const {
  Rect local = command.rect;
  if (command.kind == DrawCommand::Kind::glyph) {
    // The glyph's own box is known only once it is rendered: take more than any glyph needs.
    const float size = command.fontSize;
    // For a font size of 20 the box runs from 10 units left of the origin to 40 right of it, and
    // from 15 below to 35 above.
    local = {local.x - size * 0.5f, local.y - size * 0.75f, size * 2.5f, size * 2.5f};
  }
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  const auto include = [&](Vector2 point, bool first) {
    const Vector2 pixel = letterbox_.toPixels(command.transform.apply(point));
    left = first ? pixel.x : std::min(left, pixel.x);
    right = first ? pixel.x : std::max(right, pixel.x);
    top = first ? pixel.y : std::min(top, pixel.y);
    bottom = first ? pixel.y : std::max(bottom, pixel.y);
  };
  // All four corners are needed: under a rotation any of them can be the outermost.
  include({local.x, local.y}, true);
  include({local.x + local.width, local.y}, false);
  include({local.x, local.y + local.height}, false);
  include({local.x + local.width, local.y + local.height}, false);
  // Scaled copies sample their neighbours: round out by two pixels.
  SDL_Rect bounds{static_cast<int>(std::floor(left)) - 2, static_cast<int>(std::floor(top)) - 2, 0, 0};
  // For edges at 10.4 and 20.2, x is 10 - 2 = 8 and the width is 21 + 2 - 8 = 15, so columns 8 to
  // 22 are covered.
  bounds.w = static_cast<int>(std::ceil(right)) + 2 - bounds.x;
  bounds.h = static_cast<int>(std::ceil(bottom)) + 2 - bounds.y;
  SDL_Rect visible;
  if (!SDL_IntersectRect(&bounds, &frame_, &visible)) return std::nullopt;
  return visible;
}

void SdlCanvasRenderer::drawCommand(const DrawCommand& command) {
  switch (command.kind) {
    case DrawCommand::Kind::glyph:
      drawGlyph(command);
      break;
    case DrawCommand::Kind::triangle:
      drawTriangle(command);
      break;
    case DrawCommand::Kind::quad:
      drawQuad(command);
      break;
  }
}

// Takes one of three routes: a plain fill without a sprite, a direct blend of a fitted copy when
// axis-aligned, and a texture copy for a rotated or mirrored sprite.
void SdlCanvasRenderer::drawQuad(const DrawCommand& command) {
  if (!command.sprite) {
    fill(command.rect, command);
    return;
  }
  if (axisAligned(command.transform)) {
    copyFitted(command);
    return;
  }
  SpriteTexture* entry = spriteTexture(command.sprite);
  if (!entry) return;
  const int width = command.sprite->width();
  const int height = command.sprite->height();
  // Turns the UV fractions into source pixels, at least one each way so that a thin slice still
  // shows. On a sprite 256 wide, x 0.25 and width 0.5 give 64 and 128.
  const SDL_Rect source{static_cast<int>(std::lround(command.uv.x * width)), static_cast<int>(std::lround(command.uv.y * height)),
                        std::max(1, static_cast<int>(std::lround(command.uv.width * width))),
                        std::max(1, static_cast<int>(std::lround(command.uv.height * height)))};
  SDL_SetTextureBlendMode(entry->texture.get(), SDL_BLENDMODE_BLEND);
  // The texture is shared by all commands with this sprite, so its colour is set before each use;
  // blit() sets the alpha.
  SDL_SetTextureColorMod(entry->texture.get(), channel(command.color.r), channel(command.color.g), channel(command.color.b));
  blit(entry->texture.get(), source, command.rect, command);
}

// Finds the size of the whole sprite on screen, the part of it that shows and where it goes. It
// changes no state, so drawsSamePixels() can compare placements without drawing.
std::optional<SdlCanvasRenderer::FittedPlacement> SdlCanvasRenderer::placeFitted(const DrawCommand& command) const {
  const Rect& local = command.rect;
  const Vector2 topLeft = letterbox_.toPixels(command.transform.apply({local.x, local.y + local.height}));
  const Vector2 bottomRight = letterbox_.toPixels(command.transform.apply({local.x + local.width, local.y}));
  // Each edge is rounded by itself, so two quads that share an edge agree on its pixel.
  const int left = static_cast<int>(std::lround(topLeft.x));
  const int top = static_cast<int>(std::lround(topLeft.y));
  const int width = static_cast<int>(std::lround(bottomRight.x)) - left;
  const int height = static_cast<int>(std::lround(bottomRight.y)) - top;
  // Tested before the divisions by the UV size below.
  if (width <= 0 || height <= 0 || command.uv.width <= 0 || command.uv.height <= 0) return std::nullopt;
  // A filled image shows part of the whole sprite fitted to the whole rectangle.
  const int fullWidth = static_cast<int>(std::lround((bottomRight.x - topLeft.x) / command.uv.width));
  const int fullHeight = static_cast<int>(std::lround((bottomRight.y - topLeft.y) / command.uv.height));
  if (fullWidth <= 0 || fullHeight <= 0 || fullWidth > maximumTextureSide || fullHeight > maximumTextureSide) {
    return std::nullopt;
  }
  // With the right half of a sprite (UV x 0.5, width 0.5) shown 100 pixels wide, the full width is
  // 200 and the source starts at column 100. The clamp keeps at least one column and row inside
  // the copy.
  const int sourceX = std::clamp(static_cast<int>(std::lround(command.uv.x * fullWidth)), 0, fullWidth - 1);
  const int sourceY = std::clamp(static_cast<int>(std::lround(command.uv.y * fullHeight)), 0, fullHeight - 1);
  // The visible and the full size are rounded separately, so the source is cut where it would run
  // past the copy: edges 10.4 and 20.6 make a width of 11, but a full width of 10.
  const SDL_Rect source{sourceX, sourceY, std::min(width, fullWidth - sourceX), std::min(height, fullHeight - sourceY)};
  // The offset is where the whole copy's corner would lie, possibly outside the output; adding a
  // source position gives the position on screen.
  return FittedPlacement{fullWidth, fullHeight, source, {left - sourceX, top - sourceY}};
}

// Answers true only for two axis-aligned quads of the same sprite; any other pair gets false,
// which here means not known to be equal.
bool SdlCanvasRenderer::drawsSamePixels(const DrawCommand& a, const DrawCommand& b) const {
  const auto quantized = [](const Color& color) {
    return std::array<Uint8, 4>{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  };
  // Colours are compared as drawn: 0.500 and 0.501 both round to 128 and count as the same.
  if (a.kind != DrawCommand::Kind::quad || b.kind != DrawCommand::Kind::quad || !a.sprite || a.sprite != b.sprite ||
      !axisAligned(a.transform) || !axisAligned(b.transform) || quantized(a.color) != quantized(b.color)) {
    return false;
  }
  const auto first = placeFitted(a);
  const auto second = placeFitted(b);
  // Two commands without a placement both draw nothing and so match; one without a placement never
  // matches one that has it.
  if (!first || !second) return !first && !second;
  const auto same = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
  return first->fullWidth == second->fullWidth && first->fullHeight == second->fullHeight &&
         same(first->source, second->source) && first->offset.x == second->offset.x && first->offset.y == second->offset.y;
}

void SdlCanvasRenderer::copyFitted(const DrawCommand& command) {
  const auto placement = placeFitted(command);
  if (!placement) return;
  // The tint is part of the copy but the alpha is applied while blending, so a fade reuses one
  // copy.
  const FittedSprite* fitted = fittedSprite(command.sprite, placement->fullWidth, placement->fullHeight, command.color);
  if (!fitted) return;
  // Fills and copies the renderer may still hold land first.
  SDL_RenderFlush(renderer_);
  SurfaceBlend::draw(*fitted->pixels, placement->source, placement->offset, channel(command.color.a), *target_, clip_);
}

// Tells drawWhole() whether the command hides the whole output by itself. A false answer costs no
// more than a clear.
bool SdlCanvasRenderer::coversOutput(const DrawCommand& command) {
  if (command.kind != DrawCommand::Kind::quad || !command.sprite || channel(command.color.a) != 255 ||
      !axisAligned(command.transform)) {
    return false;
  }
  const auto placement = placeFitted(command);
  if (!placement) return false;
  const SDL_Rect& source = placement->source;
  // Source plus offset is the area the copy fills on screen.
  const SDL_Rect target{source.x + placement->offset.x, source.y + placement->offset.y, source.w, source.h};
  const bool covers = target.x <= 0 && target.y <= 0 && target.x + target.w >= outputWidth_ &&
                      target.y + target.h >= outputHeight_;
  // Fitted first: a sprite learns whether it is opaque from the pixels that fitting makes.
  return covers && fittedSprite(command.sprite, placement->fullWidth, placement->fullHeight, command.color) &&
         command.sprite->isOpaque();
}

// Renders the glyph at the size it has on screen instead of scaling one master copy: font size 24
// at 0.5 pixels per unit asks for a 12-pixel glyph.
void SdlCanvasRenderer::drawGlyph(const DrawCommand& command) {
  const float pixelsPerUnit = letterbox_.scale * command.transform.axisScale().y;
  const int pixelSize = static_cast<int>(std::lround(command.fontSize * pixelsPerUnit));
  if (pixelSize < 1 || pixelsPerUnit <= 0) return;
  // A glyph of 1024 pixels is rendered at 512, and each of its pixels then covers two on screen.
  const int drawnSize = std::min(pixelSize, largestGlyphPixels);
  const GlyphTexture* glyph = glyphTexture(command.codePoint, drawnSize, command.bold, command.color);
  if (!glyph) return;
  // Huge glyphs are drawn at a capped size and stretched.
  const float unitsPerPixel = command.fontSize / static_cast<float>(drawnSize);
  // command.rect.y is the baseline. With ascent 18, height 24 and one unit per pixel, the box
  // starts 6 units below it and ends 18 above.
  const Rect local{command.rect.x, command.rect.y + (static_cast<float>(glyph->ascent - glyph->height)) * unitsPerPixel,
                   glyph->width * unitsPerPixel, glyph->height * unitsPerPixel};
  SDL_Texture* texture = glyph->texture.get();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (drawnSize == pixelSize && axisAligned(command.transform)) {
    // Drawn at its own pixel size: a plain copy onto whole pixels.
    const Vector2 corner = letterbox_.toPixels(command.transform.apply({local.x, local.y + local.height}));
    const SDL_Rect target{static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)), glyph->width,
                          glyph->height};
    // The colour is already in the glyph's pixels, so only the alpha is left to set.
    SDL_SetTextureAlphaMod(texture, channel(command.color.a));
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
    return;
  }
  blit(texture, {0, 0, glyph->width, glyph->height}, local, command);
}

void SdlCanvasRenderer::drawTriangle(const DrawCommand& command) {
  SDL_Texture* texture = nullptr;
  if (command.sprite) {
    SpriteTexture* entry = spriteTexture(command.sprite);
    if (!entry) return;
    texture = entry->texture.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // drawQuad() may have left its tint on this shared texture. Here the vertices carry the colour
    // and alpha, so both modulations go back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  const SDL_Color color{channel(command.color.r), channel(command.color.g), channel(command.color.b), channel(command.color.a)};
  SDL_Vertex vertices[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const Vector2 pixel = letterbox_.toPixels(command.transform.apply(command.corners[i]));
    vertices[i] = SDL_Vertex{{pixel.x, pixel.y}, color, {command.cornerUV[i].x, command.cornerUV[i].y}};
  }
  SDL_Rect kept;
  // The clip of the running draw is saved, narrowed to the command's rectangle and put back
  // afterwards, since later commands depend on it.
  SDL_RenderGetClipRect(renderer_, &kept);
  const bool hadClip = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  // Canvas y points up, so the top edge in pixels comes from y + height.
  const Vector2 topLeft = letterbox_.toPixels(command.transform.apply({command.rect.x, command.rect.y + command.rect.height}));
  const Vector2 bottomRight = letterbox_.toPixels(command.transform.apply({command.rect.x + command.rect.width, command.rect.y}));
  SDL_Rect clip{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                static_cast<int>(std::lround(bottomRight.x - topLeft.x)), static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
  // Returning here is possible without restoring anything, as the renderer's clip has not been
  // changed yet.
  if (hadClip && !SDL_IntersectRect(&clip, &kept, &clip)) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_RenderGeometry(renderer_, texture, vertices, 3, nullptr, 0);
  SDL_RenderSetClipRect(renderer_, hadClip ? &kept : nullptr);
}

// Copies a texture onto a rectangle in the command's local units. The caller sets blend mode and
// colour beforehand; only the alpha is set here.
void SdlCanvasRenderer::blit(SDL_Texture* texture, const SDL_Rect& source, const Rect& local, const DrawCommand& command) {
  SDL_SetTextureAlphaMod(texture, channel(command.color.a));
  const Transform2D& transform = command.transform;
  if (axisAligned(transform)) {
    const Vector2 topLeft = letterbox_.toPixels(transform.apply({local.x, local.y + local.height}));
    const Vector2 bottomRight = letterbox_.toPixels(transform.apply({local.x + local.width, local.y}));
    const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    return;
  }
  const Vector2 scale = transform.axisScale();
  // A negative determinant means the transform mirrors, which no rotation can produce, so it is
  // drawn as a flip.
  const bool mirrored = transform.determinant() < 0;
  // SDL turns the target about its centre when given no other point, so the unrotated box is laid
  // around the transformed centre.
  const Vector2 center = letterbox_.toPixels(transform.apply(local.center()));
  const float width = local.width * scale.x * letterbox_.scale;
  const float height = local.height * scale.y * letterbox_.scale;
  const SDL_FRect target{center.x - width / 2, center.y - height / 2, width, height};
  // Canvas angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  SDL_RenderCopyExF(renderer_, texture, &source, &target, -transform.rotationDegrees(), nullptr,
                    mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlCanvasRenderer::fill(const Rect& local, const DrawCommand& command) {
  if (!axisAligned(command.transform)) {
    // SDL's rectangle fill cannot rotate, so a tinted white pixel is stretched over the area
    // instead.
    if (SDL_Texture* texture = whiteTexture()) {
      SDL_SetTextureColorMod(texture, channel(command.color.r), channel(command.color.g), channel(command.color.b));
      blit(texture, {0, 0, 1, 1}, local, command);
    }
    return;
  }
  const Vector2 topLeft = letterbox_.toPixels(command.transform.apply({local.x, local.y + local.height}));
  const Vector2 bottomRight = letterbox_.toPixels(command.transform.apply({local.x + local.width, local.y}));
  const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  // An opaque colour simply overwrites, with no need to blend.
  SDL_SetRenderDrawBlendMode(renderer_, command.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(command.color.r), channel(command.color.g), channel(command.color.b),
                         channel(command.color.a));
  SDL_RenderFillRectF(renderer_, &target);
}

// Keeps a reference in drawPixels_ until endDraw(), so the pixels stay alive for the rest of the
// draw and callers may use them through a plain reference.
std::shared_ptr<const Sprite::Pixels> SdlCanvasRenderer::pixelsOf(const Sprite& sprite) {
  auto pixels = sprite.pixels();
  drawPixels_.push_back(pixels);
  return pixels;
}

SdlCanvasRenderer::SpriteTexture* SdlCanvasRenderer::spriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  auto& entry = sprites_[sprite.get()];
  // The key is a bare address, which a new sprite may reuse after the old one is gone; the weak
  // pointer tells the two apart.
  if (entry.texture && entry.sprite.lock() == sprite) return &entry;
  const SurfacePtr argb = argbCopy(*sprite, *pixelsOf(*sprite));
  entry.sprite = sprite;
  entry.texture.reset(argb ? SDL_CreateTextureFromSurface(renderer_, argb.get()) : nullptr);
  if (!entry.texture) {
    Log::error("sprite " + sprite->name() + " has no texture: " + SDL_GetError());
    // Removing the failed entry means the next use tries again.
    sprites_.erase(sprite.get());
    return nullptr;
  }
  return &entry;
}

// Returns the sprite scaled to exactly width by height and tinted, from the cache when possible. A
// failure gives null and stores nothing, so a later draw tries again.
const SdlCanvasRenderer::FittedSprite* SdlCanvasRenderer::fittedSprite(const std::shared_ptr<const Sprite>& sprite,
                                                                       int width, int height, Color tint) {
  // Packed as 0xRRGGBB without alpha: (1, 0.5, 0) becomes 0xFF8000.
  const std::uint32_t packedTint = (channel(tint.r) << 16) | (channel(tint.g) << 8) | channel(tint.b);
  const FittedKey key{sprite.get(), width, height, packedTint};
  if (auto found = fitted_.find(key); found != fitted_.end() && found->second.sprite.lock() == sprite) {
    found->second.lastUsed = drawCount_;
    // Null pixels tell noteFitting() that the copy came from the cache.
    noteFitting(sprite, width, height, nullptr);
    return &found->second;
  }
  const auto pixels = pixelsOf(*sprite);
  SurfacePtr fitted = argbCopy(*sprite, *pixels);
  if (!fitted) return nullptr;
  if (width != sprite->width() || height != sprite->height()) {
    // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, hence the conversion
    // before the scaling.
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled || SDL_SoftStretchLinear(fitted.get(), nullptr, scaled.get(), nullptr) != 0) {
      Log::error("sprite " + sprite->name() + " did not scale: " + SDL_GetError());
      return nullptr;
    }
    fitted = std::move(scaled);
  }
  if (packedTint != 0xFFFFFF) tintPixels(*fitted, packedTint);
  // Also overwrites an entry left under the same key by a sprite that no longer exists.
  FittedSprite& entry = fitted_[key];
  entry = FittedSprite{sprite, std::move(fitted), drawCount_};
  noteFitting(sprite, width, height, pixels);
  return &entry;
}

// Spots sprites whose size is animating and holds on to their source pixels between draws. After a
// fitting at draw 100, one at another size at draw 110 keeps the pixels, as 10 is below 30; a
// further change 40 draws later only updates the record.
void SdlCanvasRenderer::noteFitting(const std::shared_ptr<const Sprite>& sprite, int width, int height,
                                    const std::shared_ptr<const Sprite::Pixels>& pixels) {
  const auto found = lastFitted_.find(sprite.get());
  if (found == lastFitted_.end()) {
    // Only a fitting starts an entry: most sprites drawn from a kept copy never change size.
    if (pixels) lastFitted_.emplace(sprite.get(), Refit{drawCount_, width, height, nullptr});
    return;
  }
  Refit& refit = found->second;
  const std::int64_t drawsSince = drawCount_ - refit.draw;
  // Other tints and sizes within the same draw are no animation.
  if (drawsSince == 0 || (refit.width == width && refit.height == height)) return;
  // A cached copy at a new size moves the record on but brings no pixels to hold.
  if (drawsSince < animatedRefitDraws && pixels) refit.pixels = pixels;
  refit.draw = drawCount_;
  refit.width = width;
  refit.height = height;
}

// Returns the glyph's texture in the given colour, or null when it cannot be made. Failures are
// remembered as entries without a texture and not tried again until the cache is cleared.
const SdlCanvasRenderer::GlyphTexture* SdlCanvasRenderer::glyphTexture(char32_t codePoint, int pixelSize, bool bold,
                                                                       Color tint) {
  // Rendered fully opaque; the command's alpha is applied when the texture is copied.
  const SDL_Color color{channel(tint.r), channel(tint.g), channel(tint.b), 255};
  const GlyphKey key{codePoint, pixelSize, bold,
                     static_cast<std::uint32_t>(color.r << 16 | color.g << 8 | color.b)};
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
    return found->second.texture ? &found->second : nullptr;
  }
  // Cleared before the new entry is made, because clearing afterwards would destroy the glyph
  // about to be returned. The byte total can therefore pass its limit by one glyph.
  if (glyphs_.size() >= glyphCacheLimit || glyphBytes_ >= glyphCacheByteLimit) {
    glyphs_.clear();
    glyphBytes_ = 0;
  }
  // The entry exists before anything can fail, so each early return below leaves it as the mark of
  // a failure.
  GlyphTexture& glyph = glyphs_[key];
  TTF_Font* font = fonts_.fontFor(codePoint, bold, pixelSize);
  if (!font) return nullptr;
  SurfacePtr surface(TTF_RenderGlyph32_Blended(font, codePoint, color));
  if (!surface) return nullptr;
  glyph.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  glyph.width = surface->w;
  glyph.height = surface->h;
  // Counts four bytes a pixel: a 20x30 glyph adds 2,400.
  glyphBytes_ += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  glyph.ascent = TTF_FontAscent(font);
  return glyph.texture ? &glyph : nullptr;
}

// Made on first use and then kept; if that fails, the next call tries again.
SDL_Texture* SdlCanvasRenderer::whiteTexture() {
  if (!white_) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white_.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (white_) SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
  return white_.get();
}

void SdlCanvasRenderer::endDraw() {
  drawPixels_.clear();
  // The count moves on only after a draw, so all commands of one draw see the same number, which
  // noteFitting() uses to recognise them. Frames skipped as unchanged do not count.
  if (++drawCount_ % fittedTextureLifetime == 0) dropUnusedTextures();
}

void SdlCanvasRenderer::dropUnusedTextures() {
  for (auto& [sprite, refit] : lastFitted_) {
    // The size has settled, so the source pixels need not be held any longer.
    if (drawCount_ - refit.draw >= animatedRefitDraws) refit.pixels.reset();
  }
  // Textures of living sprites stay, however long they go unused.
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.sprite.expired(); });
  std::erase_if(lastFitted_, [this](const auto& entry) { return drawCount_ - entry.second.draw > fittedTextureLifetime; });
  // With a sweep every 60 draws, an unused copy goes 61 to 120 draws after its last use. A sprite
  // on screen but outside the repainted areas counts as unused too, and is fitted again when next
  // needed.
  std::erase_if(fitted_, [this](const auto& entry) {
    return entry.second.sprite.expired() || drawCount_ - entry.second.lastUsed > fittedTextureLifetime;
  });
}

}  // namespace engine
