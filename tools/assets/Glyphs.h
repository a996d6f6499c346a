#pragma once

#include "Canvas.h"

#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace art {

// One opened TrueType font at one point size.
class Font {
public:
    Font(const std::string& path, int pointSize);

    bool ok() const { return font_ != nullptr; }
    Mask glyph(char32_t codepoint) const;
    Mask text(const std::string& utf8) const;

private:
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font_;
};

// The Mahjong tile glyphs of Symbola without the tile outline the font draws around each of them,
// so that the symbol can sit on a tile body of our own.
class MahjongGlyphs {
public:
    MahjongGlyphs(const std::string& symbolaPath, int pointSize);

    bool ok() const { return font_.ok() && interiorW_ > 0; }
    // The symbol inside the outline, cropped to the outline's interior (the same box for every glyph).
    Mask symbol(char32_t codepoint) const;
    int interiorWidth() const { return interiorW_; }
    int interiorHeight() const { return interiorH_; }

private:
    void findOutline();

    Font font_;
    Mask outline_;  // 1 where the font's own outline (or anything outside it) lies
    int interiorX_ = 0, interiorY_ = 0, interiorW_ = 0, interiorH_ = 0;
};

}  // namespace art
