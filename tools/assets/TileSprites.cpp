// The tile body with its drop shadow, the 43 tile faces and the triple-satoshi bitcoin face.

#include "SpriteKit.h"

#include "Glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

namespace {

// Tile geometry shared with the board layout: the face plate is the step between two tiles,
// the side edge shows the layer offset (11 left, 17 up per layer), the rest is shadow room.
constexpr int kFaceW = 140, kFaceH = 194;
constexpr int kTileW = 155, kTileH = 215;
constexpr float kEdgeX = 11, kEdgeY = 17;
constexpr float kPlateRadius = 16;
constexpr int kFaceMargin = 6;
constexpr char32_t kFirstMahjongGlyph = 0x1F000;
constexpr int kGlyphFaces = 42;

struct FaceStyle {
    Colour top, bottom;
    bool twoTone = false;  // characters: the number above in the first colour, the sign below in the second
};

FaceStyle styleFor(int id) {
    const Colour indigo = hex(0x1f2f86), navy = hex(0x14205e);
    const Colour red = hex(0xd02a2a), darkRed = hex(0xa51616);
    const Colour green = hex(0x2f8f3a), darkGreen = hex(0x17602a);
    const Colour blue = hex(0x1f6fd0), darkBlue = hex(0x0d3f8f);
    if (id <= 4) return {indigo, navy};
    if (id == 5) return {red, darkRed};
    if (id == 6) return {green, darkGreen};
    if (id == 7) return {blue, darkBlue};
    if (id <= 16) return {navy, red, true};
    if (id <= 25) return {green, darkGreen};
    if (id <= 34) return {blue, darkBlue};
    switch (id) {
        case 35: return {hex(0xd81b60), hex(0x9c0f45)};  // plum
        case 36: return {hex(0x8e24aa), hex(0x5e1380)};  // orchid
        case 37: return {green, darkGreen};               // bamboo
        case 38: return {hex(0xef7d00), hex(0xb85400)};  // chrysanthemum
        case 39: return {hex(0x43a047), hex(0x1b6b22)};  // spring
        case 40: return {hex(0xf39200), hex(0xc05a00)};  // summer
        case 41: return {hex(0xc8461b), hex(0x8a2a0c)};  // autumn
        default: return {hex(0x1e88c8), hex(0x0b4f8a)};  // winter
    }
}

// The row between the number and the sign of a character tile: middle of the widest empty band.
// The sign sits at the same height on every character tile; "nine" has the cleanest gap above it.
float splitRow(const Mask& m) {
    int bestStart = m.h / 2, bestLen = 0, runStart = -1;
    for (int y = m.h / 5; y < m.h * 7 / 10; ++y) {
        float sum = 0;
        for (int x = 0; x < m.w; ++x) sum += m.at(x, y);
        if (sum < 0.5f) {
            if (runStart < 0) runStart = y;
            if (y - runStart + 1 > bestLen) bestLen = y - runStart + 1, bestStart = runStart;
        } else {
            runStart = -1;
        }
    }
    return bestStart + bestLen / 2.0f;
}

constexpr int kNineCharacters = 16;

// Bamboo sticks and circle coins are line drawings: their closed shapes get a light filling.
bool hasFilledShapes(int id) { return id >= 17 && id <= 34; }

// Pixels enclosed by the symbol's strokes, not reachable from the edge through empty pixels.
Mask enclosed(const Mask& m) {
    Mask out(m.w, m.h);
    std::vector<std::uint8_t> open(static_cast<std::size_t>(m.w) * m.h, 0);
    std::vector<int> stack;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if ((x == 0 || y == 0 || x == m.w - 1 || y == m.h - 1) && m.at(x, y) < 0.5f) {
                open[static_cast<std::size_t>(y) * m.w + x] = 1;
                stack.push_back(y * m.w + x);
            }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % m.w, y = i / m.w;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= m.w || n[1] >= m.h) continue;
            const int j = n[1] * m.w + n[0];
            if (open[j] || m.a[j] >= 0.5f) continue;
            open[j] = 1;
            stack.push_back(j);
        }
    }
    for (std::size_t i = 0; i < open.size(); ++i) out.a[i] = open[i] ? 0.0f : 1.0f;
    return out;
}

Mask faceSymbol(const MahjongGlyphs& glyphs, int id) {
    return glyphs.symbol(kFirstMahjongGlyph + static_cast<char32_t>(id - 1));
}

Canvas glyphFace(const MahjongGlyphs& glyphs, int id, float characterSplit) {
    const Mask big = faceSymbol(glyphs, id);
    const Mask symbol = big.downsampled(kSuper);
    const FaceStyle style = styleFor(id);
    const Point offset{std::round((kFaceW - symbol.w) / 2.0f), std::round((kFaceH - symbol.h) / 2.0f)};
    Paint paint = vertical(offset.y, style.top, offset.y + symbol.h, style.bottom);
    if (style.twoTone) {
        const float split = offset.y + characterSplit;
        paint = [=](float, float y) { return y < split ? style.top : style.bottom; };
    }
    Canvas face(kFaceW, kFaceH);
    const Affine place = Affine::place(1, 0, {0, 0}, offset);
    // A faint light rim keeps thin strokes readable on a tinted tile.
    face.fillMask(symbol.dilated(1), place, solid(hex(0xffffff, 0.35f)));
    if (hasFilledShapes(id))
        face.fillMask(enclosed(big).downsampled(kSuper), place,
                      vertical(offset.y, mix(style.top, hex(0xffffff), 0.55f), offset.y + symbol.h,
                               mix(style.bottom, hex(0xffffff), 0.6f)));
    face.fillMask(hasFilledShapes(id) ? big.dilated(1).downsampled(kSuper) : symbol, place, paint);
    return face;
}

Canvas bitcoinFace() {
    Canvas face(kFaceW, kFaceH);
    drawBitcoinCoin(face, {kFaceW / 2.0f, kFaceH / 2.0f}, 58);
    return face;
}

Canvas bitcoinX3Face() {
    Canvas face = bitcoinFace();
    const Point badge{kFaceW - 34.0f, kFaceH - 34.0f};
    const Shape disc = circle(badge.x, badge.y, 27);
    dropShadow(face, disc, 1, 3, 4, 0.4f);
    face.fill(disc, vertical(badge.y - 27, hex(0xffffff), badge.y + 27, hex(0xe8e8e8)));
    face.fill(circle(badge.x, badge.y, 23.5f), vertical(badge.y - 24, hex(0xff4f8a), badge.y + 24, hex(0xc2185b)));
    drawText(face, "x3", 26, {badge.x, badge.y + 1}, solid(hex(0xffffff)));
    return face;
}

void makeTileFaces(Output& out) {
    const MahjongGlyphs probe(kSymbola, 200 * kSuper);
    if (!probe.ok()) return out.fail(std::string("cannot read the Mahjong glyphs of ") + kSymbola);
    const float fit = std::min(static_cast<float>((kFaceW - 2 * kFaceMargin) * kSuper) / probe.interiorWidth(),
                               static_cast<float>((kFaceH - 2 * kFaceMargin) * kSuper) / probe.interiorHeight());
    const MahjongGlyphs glyphs(kSymbola, static_cast<int>(std::floor(200 * kSuper * fit)));
    const float characterSplit = splitRow(faceSymbol(glyphs, kNineCharacters).downsampled(kSuper));
    out.save(bitcoinFace(), "tile_face_0");
    for (int id = 1; id <= kGlyphFaces; ++id)
        out.save(glyphFace(glyphs, id, characterSplit), "tile_face_" + std::to_string(id));
    out.save(bitcoinX3Face(), "bitcoinX3");
}

Shape plateShape(float dx = 0, float dy = 0) { return roundedRect(dx + 0.5f, dy + 0.5f, kFaceW - 1.0f, kFaceH - 1.0f, kPlateRadius); }

Canvas tileBody() {
    Canvas tile(kTileW, kTileH);
    // Side walls: a jade back under an ivory top layer, stepping from the footprint up to the plate.
    const int steps = 24;
    for (int i = steps; i >= 1; --i) {
        const float t = static_cast<float>(i) / steps;
        const Colour wall = t > 0.55f ? mix(hex(0x1f7a5c), hex(0x145a43), (t - 0.55f) / 0.45f)
                                      : mix(hex(0xd8ccb0), hex(0xc2b391), t / 0.55f);
        tile.fill(plateShape(kEdgeX * t, kEdgeY * t), solid(wall));
    }
    // A thin dark seam where the ivory meets the jade.
    tile.fill(subtract(plateShape(kEdgeX * 0.55f, kEdgeY * 0.55f), plateShape(kEdgeX * 0.5f, kEdgeY * 0.5f)),
              solid(hex(0x0f3d2e, 0.35f)));
    // Face plate with a soft bevel: darker rim, lighter centre.
    tile.fill(plateShape(), vertical(0, hex(0xf2e8cf), kFaceH, hex(0xdccfae)));
    Canvas inner(kTileW, kTileH);
    inner.fill(inset(plateShape(), 5), linear({0, 0}, hex(0xfffdf6), {kFaceW, kFaceH}, hex(0xf4ecd6)));
    inner.blur(3);
    tile.draw(inner, {});
    // Light catches the top-left rim.
    tile.fill(subtract(plateShape(), plateShape(1.6f, 2.2f)), solid(hex(0xffffff, 0.9f)));
    return tile;
}

// The drop shadow of a tile: 10 px of room on each side of the tile body.
Canvas tileShadow() {
    constexpr int pad = 10;
    Canvas shadow(kTileW + 2 * pad, kTileH + 2 * pad);
    shadow.fill(roundedRect(pad + kEdgeX * 0.5f + 3, pad + kEdgeY * 0.5f + 4, kFaceW + kEdgeX * 0.5f, kFaceH + kEdgeY * 0.5f, kPlateRadius),
                solid(hex(0x000000, 0.45f)));
    shadow.blur(5);
    return shadow;
}

void makeTileBody(Output& out) {
    out.save(tileBody(), "tile_body");
    out.save(tileShadow(), "tile_shadow");
}

}  // namespace

void makeTileSprites(Output& out) {
    makeTileBody(out);
    makeTileFaces(out);
}

}  // namespace art
