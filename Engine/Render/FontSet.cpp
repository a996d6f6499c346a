/*
 * Opens three font files and picks one per character, falling back to the symbols face when the
 * text face lacks the glyph. Choices and widths are cached separately for regular and bold. Each
 * face is one shared handle whose size changes with the requests, so its current size is
 * remembered to avoid needless resizing.
 */
#include "Engine/Render/FontSet.h"

#include <string>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* symbolsPath = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

// These index faces_; regularFace must stay first, as usable() tests faces_[0].
enum FaceIndex { regularFace, boldFace, symbolsFace };

}  // namespace

FontPtr FontSet::open(const char* path) {
  FontPtr font(TTF_OpenFont(path, referenceSize));
  if (!font) Log::error(std::string("font ") + path + " did not open: " + TTF_GetError());
  return font;
}

FontSet::FontSet() {
  if (TTF_Init() != 0) {
    Log::error(std::string("SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  faces_[regularFace].font = open(regularPath);
  faces_[boldFace].font = open(boldPath);
  faces_[symbolsFace].font = open(symbolsPath);
  for (Face& face : faces_) face.size = referenceSize;
  // Bold falls back to a second handle on the regular file, so that each face still owns its own
  // font.
  if (!faces_[boldFace].font) faces_[boldFace].font = open(regularPath);
  TTF_Font* main = faces_[regularFace].font.get();
  if (!main) return;
  ascent_ = static_cast<float>(TTF_FontAscent(main));
  // SDL_ttf gives the descent as a negative number: -15 is stored as 15.
  descent_ = static_cast<float>(-TTF_FontDescent(main));
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(main));
}

FontSet::~FontSet() {
  // Fonts must be closed before TTF_Quit, and the members would otherwise be destroyed after it.
  for (Face& face : faces_) face.font.reset();
  if (ttfStarted_) TTF_Quit();
}

// The cached pointers stay valid because faces_ is a fixed array and the set can't be copied. A
// null choice is cached too.
FontSet::Face* FontSet::faceFor(char32_t codePoint, bool bold) {
  auto& cache = choice_[bold ? 1 : 0];
  if (const auto found = cache.find(codePoint); found != cache.end()) return found->second;
  Face* chosen = &faces_[bold ? boldFace : regularFace];
  Face& symbols = faces_[symbolsFace];
  const bool provided = chosen->font && TTF_GlyphIsProvided32(chosen->font.get(), codePoint);
  // When neither face has the glyph, the text face is kept and draws its missing-glyph mark.
  if (!provided && symbols.font && TTF_GlyphIsProvided32(symbols.font.get(), codePoint)) chosen = &symbols;
  if (!chosen->font) chosen = nullptr;
  cache.emplace(codePoint, chosen);
  return chosen;
}

TTF_Font* FontSet::fontFor(char32_t codePoint, bool bold, int pixelSize) {
  Face* face = faceFor(codePoint, bold);
  if (!face) return nullptr;
  // The handle is shared: asking for 20 and then 32 pixels from one face leaves the first pointer
  // at 32 as well. After a failed resize the old size stays recorded, so the next call tries
  // again.
  if (face->size != pixelSize && TTF_SetFontSize(face->font.get(), pixelSize) == 0) face->size = pixelSize;
  return face->font.get();
}

float FontSet::advance(char32_t codePoint, bool bold) {
  auto& cache = advances_[bold ? 1 : 0];
  if (const auto found = cache.find(codePoint); found != cache.end()) return found->second;
  // Half the reference size, 64 * 0.5 = 32, stands in when there is no font or no metrics.
  float width = referenceSize * 0.5f;
  if (TTF_Font* font = fontFor(codePoint, bold, referenceSize)) {
    int advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
      width = static_cast<float>(advance);
    }
  }
  cache.emplace(codePoint, width);
  return width;
}

}  // namespace engine
