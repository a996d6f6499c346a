/*
 * Turns font glyphs into coverage masks and strips the tile frame from the Mahjong ones. Font
 * renders white text and keeps its alpha. On construction, MahjongGlyphs works out from one
 * template glyph which pixels belong to the frame and what box lies inside it; symbol then applies
 * that same mask and box to any other glyph. If the font or the template fails, the box stays
 * empty and ok() is false.
 */
#include "Glyphs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace art {

namespace {

// A symbol that keeps clear of the outline, so the outline alone touches the outside.
constexpr char32_t kOutlineTemplate = 0x1F004;

Mask maskFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // Takes ownership at once, so the surface is freed on every way out, including a failed
    // conversion. A failure gives an empty mask of width 0.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> owned(surface, SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return {};
    Mask m(rgba->w, rgba->h);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            m.a[static_cast<std::size_t>(y) * m.w + x] =
                px[static_cast<std::size_t>(y) * rgba->pitch + static_cast<std::size_t>(x) * 4 + 3] / 255.0f;
    return m;
}

// Marks every pixel reachable from the seeds through pixels that pass the test (8-connected).
template <typename Pass>
void flood(const Mask& m, std::vector<std::uint8_t>& mark, std::vector<int> stack, Pass pass) {
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % m.w, y = i / m.w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= m.w || ny >= m.h) continue;
                const int n = ny * m.w + nx;
                // Marking a pixel when it is pushed means it enters the stack at most once.
                // Callers mark the seeds themselves.
                if (mark[n] || !pass(m.a[n])) continue;
                mark[n] = 1;
                stack.push_back(n);
            }
    }
}

}  // namespace

Font::Font(const std::string& path, int pointSize) : font_(TTF_OpenFont(path.c_str(), pointSize), TTF_CloseFont) {}

Mask Font::glyph(char32_t codepoint) const {
    return maskFromSurface(TTF_RenderGlyph32_Blended(font_.get(), codepoint, SDL_Color{255, 255, 255, 255}));
}

Mask Font::text(const std::string& utf8) const {
    return maskFromSurface(TTF_RenderUTF8_Blended(font_.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255}));
}

MahjongGlyphs::MahjongGlyphs(const std::string& symbolaPath, int pointSize) : font_(symbolaPath, pointSize) {
    if (font_.ok()) findOutline();
}

void MahjongGlyphs::findOutline() {
    const Mask tmpl = font_.glyph(kOutlineTemplate);
    if (tmpl.w == 0) return;
    const int n = tmpl.w * tmpl.h;
    std::vector<std::uint8_t> outside(n, 0);
    std::vector<int> seeds;
    for (int i = 0; i < n; ++i) {
        const int x = i % tmpl.w, y = i / tmpl.w;
        // Seeds are the clear pixels on the border; the first flood spreads from them through
        // clear space up to the frame.
        if ((x == 0 || y == 0 || x == tmpl.w - 1 || y == tmpl.h - 1) && tmpl.a[i] < 0.5f) {
            outside[i] = 1;
            seeds.push_back(i);
        }
    }
    flood(tmpl, outside, seeds, [](float a) { return a < 0.5f; });

    std::vector<std::uint8_t> removed = outside;
    std::vector<int> all;
    for (int i = 0; i < n; ++i)
        if (outside[i]) all.push_back(i);
    // Starting from the whole outside, this eats through connected ink, faint edges included, and
    // so takes the frame. It halts at the clear gap inside, which leaves the symbol alone.
    flood(tmpl, removed, all, [](float a) { return a > 0.02f; });

    Mask outline(tmpl.w, tmpl.h);
    for (int i = 0; i < n; ++i) outline.a[i] = removed[i] ? 1.0f : 0.0f;
    // Two pixels of growth also take the soft fringe along the frame's inner side.
    outline_ = outline.dilated(2);

    int minX = tmpl.w, minY = tmpl.h, maxX = -1, maxY = -1;
    for (int y = 0; y < tmpl.h; ++y)
        for (int x = 0; x < tmpl.w; ++x)
            if (outline_.at(x, y) < 0.5f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return;
    interiorX_ = minX, interiorY_ = minY, interiorW_ = maxX - minX + 1, interiorH_ = maxY - minY + 1;
}

Mask MahjongGlyphs::symbol(char32_t codepoint) const {
    Mask m = font_.glyph(codepoint);
    // Relies on the font placing the frame at the same pixels in each glyph as in the template.
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) m.a[static_cast<std::size_t>(y) * m.w + x] *= 1.0f - outline_.at(x, y);
    return m.cropped(interiorX_, interiorY_, interiorW_, interiorH_);
}

}  // namespace art
