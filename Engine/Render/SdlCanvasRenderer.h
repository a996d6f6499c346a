#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Render/FontSet.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Render/SdlHandles.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/DrawListDiff.h"
#include "Engine/UI/UIDrawList.h"

namespace engine {

// Draws a frame's draw list onto an SDL renderer, letterboxed into its output, with textures of
// sprites and glyphs cached. Skips frames equal to the last one drawn, and redraws only the
// rectangles that changed since it: those of the commands that are gone or new.
class SdlCanvasRenderer {
 public:
  // The renderer draws onto target, where fitted sprites are also blended directly.
  SdlCanvasRenderer(SDL_Renderer* renderer, SDL_Surface& target);

  // Draws unless the list and the output size equal the last drawn ones; force draws the whole
  // output. True when it drew.
  bool draw(UIDrawList list, bool force);
  // The mapping of the last frame drawn.
  const Letterbox& letterbox() const { return letterbox_; }
  // The output rectangles the last draw changed.
  const std::vector<SDL_Rect>& drawnRects() const { return drawnRects_; }
  // The commands of the last list drawn, as many as the next one will likely have.
  std::size_t lastCommandCount() const { return last_.commands().size(); }
  // The pixels of the glyphs kept for drawing again.
  std::size_t glyphCacheBytes() const { return glyphBytes_; }

 private:
  // The whole sprite, for turned quads and triangles; fitted copies are made from its pixels.
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    TexturePtr texture;
  };
  // A sprite scaled to the pixels it covers and tinted, so that drawing it is a plain blend.
  struct FittedKey {
    const Sprite* sprite;
    int width;
    int height;
    std::uint32_t tint;
    friend bool operator==(const FittedKey&, const FittedKey&) = default;
  };
  struct FittedKeyHash {
    std::size_t operator()(const FittedKey& key) const {
      return std::hash<const void*>()(key.sprite) ^ (static_cast<std::size_t>(key.width) << 1) ^
             (static_cast<std::size_t>(key.height) << 17) ^ (static_cast<std::size_t>(key.tint) << 29);
    }
  };
  struct FittedSprite {
    std::weak_ptr<const Sprite> sprite;
    SurfacePtr pixels;
    std::int64_t lastUsed = 0;
  };
  // Glyphs are drawn in their colour, so that drawing them needs no colour modulation.
  struct GlyphKey {
    char32_t codePoint;
    int pixelSize;
    bool bold;
    std::uint32_t tint;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
      return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(key.codePoint) << 34) ^
                                        (static_cast<std::uint64_t>(key.pixelSize) << 25) ^
                                        (static_cast<std::uint64_t>(key.tint) << 1) ^ (key.bold ? 1 : 0));
    }
  };
  struct GlyphTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    int ascent = 0;
  };

  // The canvas's rectangle in the output; nothing is drawn outside it.
  SDL_Rect frameRect() const;
  void setLetterbox(const Letterbox& letterbox);
  void drawWhole(UIDrawList list);
  void drawDamaged(UIDrawList list, const DrawListDiff& diff);
  // Keeps the list as the last drawn, its unchanged commands as they were drawn, and their
  // pixel bounds.
  void rememberDrawn(UIDrawList list, const DrawListDiff& diff);
  // The output pixels a command may touch, generously rounded out; none when it touches none.
  std::optional<SDL_Rect> pixelBounds(const DrawCommand& command) const;
  void drawCommand(const DrawCommand& command);
  void drawQuad(const DrawCommand& command);
  void drawGlyph(const DrawCommand& command);
  void drawTriangle(const DrawCommand& command);
  // Draws a texture part over a local rectangle through the command's transform, at the
  // command's alpha; the caller sets any colour modulation.
  void blit(SDL_Texture* texture, const SDL_Rect& source, const Rect& local, const DrawCommand& command);
  void fill(const Rect& local, const DrawCommand& command);
  // Where an axis-aligned sprite lands in whole pixels: the size of the whole sprite fitted, the
  // part of it that shows and that part's offset to the output; none when nothing shows.
  struct FittedPlacement {
    int fullWidth;
    int fullHeight;
    SDL_Rect source;
    SDL_Point offset;
  };
  std::optional<FittedPlacement> placeFitted(const DrawCommand& command) const;
  // Whether two commands put the same pixels on the output: sprite quads copied onto the same
  // whole pixels in the same 8-bit colour. Such a change waits until it adds up to a pixel.
  bool drawsSamePixels(const DrawCommand& a, const DrawCommand& b) const;
  // Axis-aligned sprites are blended pixel for pixel from a fitted copy.
  void copyFitted(const DrawCommand& command);
  // An opaque sprite over the whole output leaves nothing of a clear to see.
  bool coversOutput(const DrawCommand& command);
  SpriteTexture* spriteTexture(const std::shared_ptr<const Sprite>& sprite);
  const FittedSprite* fittedSprite(const std::shared_ptr<const Sprite>& sprite, int width, int height, Color tint);
  // Keeps the pixels of a sprite drawn at changing sizes, so that each new size needs no new decoding.
  // Pixels are given when the sprite was fitted just now.
  void noteFitting(const std::shared_ptr<const Sprite>& sprite, int width, int height,
                   const std::shared_ptr<const Sprite::Pixels>& pixels);
  const GlyphTexture* glyphTexture(char32_t codePoint, int pixelSize, bool bold, Color tint);
  SDL_Texture* whiteTexture();
  // The sprite's pixels, held until the draw ends so that its other sizes and tints reuse them.
  std::shared_ptr<const Sprite::Pixels> pixelsOf(const Sprite& sprite);
  void endDraw();
  void dropUnusedTextures();

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  FontSet fonts_;
  Letterbox letterbox_;
  SDL_Rect frame_{};
  // The part of the output being drawn now; copies outside it are not issued.
  SDL_Rect clip_{};
  UIDrawList last_;
  // The output pixels each command of the last list may touch.
  std::vector<std::optional<SDL_Rect>> lastBounds_;
  bool drewOnce_ = false;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  std::int64_t drawCount_ = 0;
  std::vector<SDL_Rect> drawnRects_;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  std::unordered_map<FittedKey, FittedSprite, FittedKeyHash> fitted_;
  // The draw at which each sprite was last drawn at a new size, that size, and its pixels while
  // it animates.
  struct Refit {
    std::int64_t draw;
    int width;
    int height;
    std::shared_ptr<const Sprite::Pixels> pixels;
  };
  std::unordered_map<const Sprite*, Refit> lastFitted_;
  // The pixels of the sprites fitted in this draw, let go when it ends.
  std::vector<std::shared_ptr<const Sprite::Pixels>> drawPixels_;
  std::unordered_map<GlyphKey, GlyphTexture, GlyphKeyHash> glyphs_;
  std::size_t glyphBytes_ = 0;
  TexturePtr white_;
};

}  // namespace engine
