#include "Engine/Render/SdlCanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

constexpr std::size_t glyphCacheLimit = 4096;
constexpr int largestGlyphPixels = 512;

Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

bool axisAligned(const Transform2D& transform) {
  return std::abs(transform.b) < 1e-6f && std::abs(transform.c) < 1e-6f && transform.a > 0 && transform.d > 0;
}

}  // namespace

SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

bool SdlCanvasRenderer::draw(const UIDrawList& list, bool force) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const bool sameOutput = width == outputWidth_ && height == outputHeight_;
  if (!force && drewOnce_ && sameOutput && list == last_) return false;
  outputWidth_ = width;
  outputHeight_ = height;
  letterbox_ = Letterbox::fit(list.canvasSize(), width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawCommand& command : list.commands()) drawCommand(command);
  last_ = list;
  drewOnce_ = true;
  if (++drawCount_ % 300 == 0) dropUnusedTextures();
  return true;
}

void SdlCanvasRenderer::drawCommand(const DrawCommand& command) {
  if (command.kind == DrawCommand::Kind::glyph) {
    drawGlyph(command);
  } else {
    drawQuad(command);
  }
}

void SdlCanvasRenderer::drawQuad(const DrawCommand& command) {
  if (!command.sprite) {
    fill(command.rect, command);
    return;
  }
  SDL_Texture* texture = spriteTexture(command.sprite);
  if (!texture) return;
  const int width = command.sprite->width();
  const int height = command.sprite->height();
  const SDL_Rect source{static_cast<int>(std::lround(command.uv.x * width)), static_cast<int>(std::lround(command.uv.y * height)),
                        std::max(1, static_cast<int>(std::lround(command.uv.width * width))),
                        std::max(1, static_cast<int>(std::lround(command.uv.height * height)))};
  const bool opaque = command.sprite->isOpaque() && command.color.a >= 1;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  blit(texture, source, command.rect, command);
}

void SdlCanvasRenderer::drawGlyph(const DrawCommand& command) {
  const float pixelsPerUnit = letterbox_.scale * command.transform.axisScale().y;
  const int pixelSize = static_cast<int>(std::lround(command.fontSize * pixelsPerUnit));
  if (pixelSize < 1 || pixelsPerUnit <= 0) return;
  const int drawnSize = std::min(pixelSize, largestGlyphPixels);
  const GlyphTexture* glyph = glyphTexture(command.codePoint, drawnSize, command.bold);
  if (!glyph) return;
  // Huge glyphs are drawn at a capped size and stretched.
  const float unitsPerPixel = command.fontSize / static_cast<float>(drawnSize);
  const Rect local{command.rect.x, command.rect.y + (static_cast<float>(glyph->ascent - glyph->height)) * unitsPerPixel,
                   glyph->width * unitsPerPixel, glyph->height * unitsPerPixel};
  SDL_SetTextureBlendMode(glyph->texture.get(), SDL_BLENDMODE_BLEND);
  blit(glyph->texture.get(), {0, 0, glyph->width, glyph->height}, local, command);
}

void SdlCanvasRenderer::blit(SDL_Texture* texture, const SDL_Rect& source, const Rect& local, const DrawCommand& command) {
  SDL_SetTextureColorMod(texture, channel(command.color.r), channel(command.color.g), channel(command.color.b));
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
  const bool mirrored = transform.determinant() < 0;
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
    SDL_Texture* texture = whiteTexture();
    if (texture) blit(texture, {0, 0, 1, 1}, local, command);
    return;
  }
  const Vector2 topLeft = letterbox_.toPixels(command.transform.apply({local.x, local.y + local.height}));
  const Vector2 bottomRight = letterbox_.toPixels(command.transform.apply({local.x + local.width, local.y}));
  const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  SDL_SetRenderDrawBlendMode(renderer_, command.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(command.color.r), channel(command.color.g), channel(command.color.b),
                         channel(command.color.a));
  SDL_RenderFillRectF(renderer_, &target);
}

SDL_Texture* SdlCanvasRenderer::spriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  auto& entry = sprites_[sprite.get()];
  if (entry.texture && entry.sprite.lock() == sprite) return entry.texture.get();
  auto* pixels = const_cast<std::uint8_t*>(sprite->pixels().data());
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, sprite->width(), sprite->height(), 32,
                                                        sprite->width() * 4, SDL_PIXELFORMAT_RGBA32));
  entry.sprite = sprite;
  entry.texture.reset(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
  if (!entry.texture) Log::error("sprite " + sprite->name() + " has no texture: " + SDL_GetError());
  return entry.texture.get();
}

const SdlCanvasRenderer::GlyphTexture* SdlCanvasRenderer::glyphTexture(char32_t codePoint, int pixelSize, bool bold) {
  const GlyphKey key{codePoint, pixelSize, bold};
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
    return found->second.texture ? &found->second : nullptr;
  }
  if (glyphs_.size() >= glyphCacheLimit) glyphs_.clear();
  GlyphTexture& glyph = glyphs_[key];
  TTF_Font* font = fonts_.fontFor(codePoint, bold, pixelSize);
  if (!font) return nullptr;
  SurfacePtr surface(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
  if (!surface) return nullptr;
  glyph.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  glyph.width = surface->w;
  glyph.height = surface->h;
  glyph.ascent = TTF_FontAscent(font);
  return glyph.texture ? &glyph : nullptr;
}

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

void SdlCanvasRenderer::dropUnusedTextures() {
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.sprite.expired(); });
}

}  // namespace engine
