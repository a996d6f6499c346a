// Currency icons, logos, the piggy bank and the small interface icons.

#include "SpriteKit.h"

#include "Glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace art {

namespace {

const Colour kWhite = hex(0xffffff);

// ---------------------------------------------------------------- currencies

// A cut gem seen from the side: table, crown facets, pavilion facets.
Canvas gem() {
    Canvas c(128, 128);
    const float top = 22, girdle = 50, culet = 114, l = 10, r = 118, tl = 38, tr = 90;
    const Point g0{l, girdle}, g1{37, girdle}, g2{64, girdle}, g3{91, girdle}, g4{r, girdle};
    const Point t0{tl, top}, t1{tr, top}, bottom{64, culet};
    const Shape outline = polygon({t0, t1, g4, bottom, g0});
    // Later fills cover earlier ones, so the shadow goes first and the highlights last.
    dropShadow(c, outline, 0, 5, 5, 0.35f);
    // A negative inset grows the outline by 2.5 pixels; the next fill covers all but that dark
    // rim.
    c.fill(inset(outline, -2.5f), solid(hex(0x0b4f7a)));
    // Neighbouring facets each cover about half of the pixels on their shared edge, together 1 -
    // 0.5 * 0.5 = 0.75, so a quarter of this blue shows through the seams instead of the dark rim.
    c.fill(outline, solid(hex(0x2bb3f0)));
    struct Facet {
        std::vector<Point> pts;
        std::uint32_t colour;
    };
    // The triangles share their corner points, so they tile the outline without gaps: five above
    // the girdle line at y = 50 and four below it. Moving a point moves every facet that meets
    // there.
    const std::vector<Facet> facets = {
        {{g0, t0, g1}, 0x8fe3ff},     {{t0, g2, g1}, 0x4cc9ff}, {{t0, t1, g2}, 0xc9f3ff},
        {{t1, g3, g2}, 0x3fb6f2},     {{t1, g4, g3}, 0x1f8fd6}, {{g0, g1, bottom}, 0x2aa6e8},
        {{g1, g2, bottom}, 0x62d2ff}, {{g2, g3, bottom}, 0x1c86cf}, {{g3, g4, bottom}, 0x11649f},
    };
    for (const Facet& f : facets) c.fill(polygon(f.pts), solid(hex(f.colour)), 1.2f);
    for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{{g0, g4}, {t0, g1}, {t0, g2}, {t1, g2}, {t1, g3},
                                                                   {g1, bottom}, {g2, bottom}, {g3, bottom}})
        c.fill(capsule(a, b, 0.6f), solid(hex(0xffffff, 0.35f)));
    c.fill(twinkle({42, 34}, 13, 3), solid(kWhite));
    return c;
}

// The satoshi coin seen turned about its vertical axis: |cos| of the turn is the width left.
Canvas satoshiFrame(float degrees) {
    constexpr int size = 96;
    Canvas flat(size, size);
    drawBitcoinCoin(flat, {size / 2.0f, size / 2.0f}, 40, false);
    // At 90 degrees the cosine is zero; the floor of 0.08 leaves a thin sliver 3.2 pixels to each
    // side, and keeps the squash below invertible for draw.
    const float squeeze = std::max(std::abs(std::cos(degrees * kPi / 180.0f)), 0.08f);
    Canvas c(size, size);
    // The visible rim grows from 0 when face on to 6 pixels at 90 degrees, and the min holds it at
    // 6 for larger turns.
    const float thickness = 6.0f * std::sin(std::min(std::abs(degrees), 90.0f) * kPi / 180.0f);
    dropShadow(c, ellipse(size / 2.0f, size / 2.0f, 40 * squeeze + thickness / 2, 40), 1, 3, 3, 0.3f);
    // Builds the rim from ellipses half a pixel apart, moving from the right towards the face.
    // Face on, the thickness is 0 and nothing is drawn.
    for (float dx = thickness; dx > 0; dx -= 0.5f)
        c.fill(ellipse(size / 2.0f + dx / 2, size / 2.0f, 40 * squeeze, 40),
               vertical(8, hex(0xc86a0a), 88, hex(0x8c4405)));
    // Narrows the coin about the middle of the canvas, then shifts it left by half the thickness,
    // so face and rim together stay centred.
    Affine squash{squeeze, 0, size / 2.0f * (1 - squeeze) - thickness / 2, 0, 1, 0};
    c.draw(flat, squash);
    return c;
}

// Flat orange disc with the white B: the popup icon for satoshi rewards.
Canvas bitcoinLogo() {
    Canvas c(256, 256);
    dropShadow(c, circle(128, 128, 112), 0, 6, 8, 0.3f);
    c.fill(circle(128, 128, 112), vertical(16, hex(0xf9a23a), 240, hex(0xee8a12)));
    const Mask b = bitcoinSymbol(128);
    // The letter leans 14 degrees clockwise about its own centre, which lands on the centre of the
    // disc.
    c.fillMask(b, Affine::place(1, 14, {b.w / 2.0f, b.h / 2.0f}, {128, 128}), solid(kWhite));
    return c;
}

// A little tile of the game's own look, for the logo.
void miniTile(Canvas& c, const Mask& symbol, const Paint& ink, Point centre, float degrees) {
    constexpr int w = 84, h = 112;
    // The margin holds the layer that is offset furthest: 7 + 84 = 91 of 96 across and 10 + 112 =
    // 122 of 126 down.
    Canvas tile(w + 12, h + 14);
    // Three equal slabs from back to front, each a few pixels further up and left, so the lower
    // ones show as a green back and an ivory side along the right and bottom.
    tile.fill(roundedRect(7, 10, w, h, 12), solid(hex(0x1f7a5c)));
    tile.fill(roundedRect(4, 6, w, h, 12), solid(hex(0xd8ccb0)));
    tile.fill(roundedRect(1, 1, w, h, 12), linear({0, 0}, hex(0xfffdf6), {w, h}, hex(0xeee3c6)));
    // The extra 1 matches the face, which starts at (1, 1) and not at the corner.
    tile.fillMask(symbol, Affine::place(1, 0, {symbol.w / 2.0f, symbol.h / 2.0f}, {w / 2.0f + 1, h / 2.0f + 1}), ink);
    // The shadow gets a layer as large as the target, so its blur can spread past the tile and
    // blurs nothing already painted.
    Canvas shadowed(c.width(), c.height());
    const Affine place = Affine::place(1, degrees, {tile.width() / 2.0f, tile.height() / 2.0f}, centre);
    Canvas shade(tile.width(), tile.height());
    shade.fill(roundedRect(4, 6, w + 3, h + 4, 12), solid(hex(0x000000, 0.45f)));
    shadowed.draw(shade, Affine::place(1, degrees, {tile.width() / 2.0f, tile.height() / 2.0f}, {centre.x + 3, centre.y + 6}));
    shadowed.blur(5);
    // The default map is the identity, and the layer has the target's size, so pixels line up one
    // to one.
    c.draw(shadowed, {});
    c.draw(tile, place);
}

// The game's emblem: two tiles, a dragon and a coin, over the name.
Canvas qvnLogo(const MahjongGlyphs& glyphs) {
    Canvas c(256, 256);
    const Shape badge = roundedRect(8, 8, 240, 240, 52);
    dropShadow(c, badge, 0, 6, 8, 0.35f);
    c.fill(badge, linear({8, 8}, hex(0x1aa37a), {248, 248}, hex(0x0b4f63)));
    c.fill(inset(badge, 6), linear({8, 8}, hex(0x22b888), {248, 248}, hex(0x0e5c70)));
    // Intersecting with the badge keeps the large pale circle from spilling over its rounded
    // border.
    c.fill(intersect(inset(badge, 6), circle(60, 20, 150)), solid(hex(0xffffff, 0.08f)), 2);
    // Without a usable font the emblem is still drawn, just with no tile.
    if (glyphs.ok()) {
        const Mask dragon = glyphs.symbol(0x1F004).downsampled(kSuper);
        // The ink gradient is in the tile's own coordinates, because miniTile paints the symbol
        // before placing the tile.
        miniTile(c, dragon, vertical(40, hex(0xd02a2a), 140, hex(0xa51616)), {96, 104}, -12);
    }
    Canvas coin(256, 256);
    drawBitcoinCoin(coin, {162, 110}, 40);
    c.draw(coin, Affine::place(1, 0, {0, 0}, {0, 0}));
    // A dark copy one pixel right and three down, drawn first so that the bright letters sit on
    // top of it.
    drawText(c, "QVN", 54, {129, 206}, solid(hex(0x063040, 0.5f)));
    drawText(c, "QVN", 54, {128, 203}, vertical(180, hex(0xffffff), 228, hex(0xffe7a8)));
    return c;
}

// A pink piggy bank; the coins above its slot grow from none to a heap.
Canvas piggyBank(int fullness) {
    Canvas c(160, 144);
    const Colour pink = hex(0xf7a1b8), deep = hex(0xe0708f), dark = hex(0x9c3a58);
    const Shape body = ellipse(78, 92, 58, 42);
    dropShadow(c, ellipse(80, 134, 52, 6), 0, 0, 3, 0.3f);
    // Feet, far ear and tail come before the body, which then hides the ends where they join it.
    for (const float lx : {44.0f, 62.0f, 94.0f, 112.0f})
        c.fill(roundedRect(lx - 8, 112, 16, 22, 6), solid(deep));
    c.fill(polygon({{40, 62}, {50, 38}, {64, 56}}), solid(deep));
    c.fill(capsule({14, 86}, {6, 78}, 3), solid(deep));
    c.fill(body, radial({64, 74}, 70, hex(0xffc4d3), pink));
    c.fill(polygon({{96, 58}, {108, 36}, {116, 60}}), solid(pink));
    c.fill(polygon({{100, 58}, {108, 44}, {112, 60}}), solid(deep));
    c.fill(ellipse(132, 96, 14, 17), solid(deep));
    c.fill(ellipse(131, 96, 11, 14), solid(hex(0xf48aa6)));
    c.fill(ellipse(127, 92, 2.6f, 4), solid(dark));
    c.fill(ellipse(134, 100, 2.6f, 4), solid(dark));
    c.fill(circle(108, 78, 5), solid(hex(0x3a1e28)));
    c.fill(circle(109.5f, 76.5f, 1.6f), solid(kWhite));
    c.fill(ellipse(100, 98, 8, 4), solid(hex(0xff7f9f, 0.6f)));
    c.fill(roundedRect(62, 52, 30, 6, 3), solid(dark));
    // Fullness 0, 1, 2 and 3 give 0, 1, 3 and 6 coins; any other value also gives 6, the number of
    // spots below.
    const int coins = fullness == 0 ? 0 : fullness == 1 ? 1 : fullness == 2 ? 3 : 6;
    // Ordered from the bottom up, three, two, then one, so each count fills the heap from its
    // base.
    const Point spots[] = {{77, 40}, {58, 44}, {96, 44}, {68, 24}, {88, 24}, {78, 8}};
    for (int i = 0; i < coins; ++i) drawBitcoinCoin(c, spots[i], 12, i == 0);
    if (fullness == 3) c.fill(twinkle({122, 26}, 11, 2.5f), solid(kWhite));
    return c;
}

Canvas badge() {
    Canvas c(48, 48);
    dropShadow(c, circle(24, 24, 20), 0, 2, 2, 0.35f);
    // The white disc is 3 pixels larger in radius than the red one above it, which leaves an even
    // white ring.
    c.fill(circle(24, 24, 21), solid(kWhite));
    c.fill(circle(24, 24, 18), vertical(6, hex(0xff5a5a), 42, hex(0xd81e1e)));
    c.fill(capsule({24, 14}, {24, 26}, 3), solid(kWhite));
    c.fill(circle(24, 33, 3), solid(kWhite));
    return c;
}

// ---------------------------------------------------------------- white interface icons (tinted in the scene)

Canvas iconMenu() {
    Canvas c(96, 96);
    for (const float y : {26.0f, 48.0f, 70.0f}) c.fill(capsule({18, y}, {78, y}, 6), solid(kWhite));
    return c;
}

Canvas iconClose() {
    Canvas c(96, 96);
    c.fill(capsule({24, 24}, {72, 72}, 7), solid(kWhite));
    c.fill(capsule({72, 24}, {24, 72}, 7), solid(kWhite));
    return c;
}

Canvas iconCheck() {
    Canvas c(96, 96);
    // Both strokes form one shape, so the soft edge at their corner is painted once and not twice.
    c.fill(unite(capsule({18, 50}, {38, 70}, 7), capsule({38, 70}, {78, 26}, 7)), solid(kWhite));
    return c;
}

Canvas iconSettings() {
    Canvas c(96, 96);
    const Point centre{48, 48};
    Shape gear = circle(48, 48, 28);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.0f;
        // Each tooth is 24 degrees wide at its root and 18 at its tip. The root lies at radius 20,
        // well inside the disc of 28, so no gap opens between them.
        const Point p0 = polar(centre, 20, a - 12), p1 = polar(centre, 40, a - 9), p2 = polar(centre, 40, a + 9),
                    p3 = polar(centre, 20, a + 12);
        gear = unite(gear, polygon({p0, p1, p2, p3}));
    }
    // The hole has to be cut from the shape, since fill can add paint but not remove it.
    c.fill(subtract(gear, circle(48, 48, 12)), solid(kWhite));
    return c;
}

// A thick arc made of short capsules, from one bearing to another (degrees clockwise from up).
Shape arc(Point centre, float radius, float from, float to, float halfWidth) {
    // For the 110 degrees used by iconShuffle, each piece spans about 4.6 degrees, and the round
    // caps overlap to hide the joints.
    constexpr int pieces = 24;
    Shape s = capsule(polar(centre, radius, from), polar(centre, radius, from + (to - from) / pieces), halfWidth);
    for (int i = 1; i < pieces; ++i) {
        const float a0 = from + (to - from) * i / pieces, a1 = from + (to - from) * (i + 1) / pieces;
        // Every union wraps the one before, so each pixel tested evaluates all the pieces; more
        // pieces cost time accordingly.
        s = unite(s, capsule(polar(centre, radius, a0), polar(centre, radius, a1), halfWidth));
    }
    return s;
}

// Two arrows chasing each other round a circle.
Canvas iconShuffle() {
    Canvas c(96, 96);
    const Point centre{48, 48};
    for (const float start : {0.0f, 180.0f}) {
        // The first arrow's arc runs from 30 to 140 degrees with its tip at 168, and the second
        // starts at 210, which leaves a gap between them.
        const float from = start + 30, to = start + 140;
        c.fill(arc(centre, 28, from, to, 6), solid(kWhite));
        // The head's base spans radii 12 to 44, whose middle is 28, the radius of the arc, so the
        // head sits centred on the stroke.
        const Point tip = polar(centre, 28, to + 28), inner = polar(centre, 12, to), outer = polar(centre, 44, to);
        c.fill(polygon({inner, tip, outer}), solid(kWhite));
    }
    return c;
}

Canvas iconWallet() {
    Canvas c(96, 96);
    // The cutout runs to x = 92, beyond the body's right side at 86, so it forms an open notch.
    // The clasp below is 4 pixels smaller on the left, top and bottom, leaving a clear line around
    // it.
    c.fill(subtract(roundedRect(10, 24, 76, 58, 10), roundedRect(56, 42, 36, 22, 8)), solid(kWhite));
    c.fill(subtract(roundedRect(60, 46, 30, 14, 6), circle(70, 53, 4)), solid(kWhite));
    c.fill(polygon({{18, 24}, {62, 10}, {68, 24}}), solid(kWhite));
    return c;
}

}  // namespace

void makeIconSprites(Output& out) {
    out.save(gem(), "gem");
    out.save(satoshiFrame(0), "satoshi");
    // Eight steps of 22.5 degrees run from 0 to 157.5, half a turn. Frame 4, at 90 degrees, is the
    // narrowest, and the coin widens again after it.
    for (int i = 0; i < 8; ++i) out.save(satoshiFrame(i * 22.5f), "satoshi_spin_" + std::to_string(i));
    out.save(bitcoinLogo(), "bitcoin_logo");
    // Must outlive the qvnLogo call, which takes it by reference and checks ok() itself.
    const MahjongGlyphs glyphs(kSymbola, 350);
    out.save(qvnLogo(glyphs), "qvn_logo");
    for (int i = 0; i < 4; ++i) out.save(piggyBank(i), "piggy_bank_" + std::to_string(i));
    out.save(badge(), "notification_badge");
    out.save(iconMenu(), "icon_menu");
    out.save(iconClose(), "icon_close");
    out.save(iconCheck(), "icon_check");
    out.save(iconSettings(), "icon_settings");
    out.save(iconShuffle(), "icon_shuffle");
    out.save(iconWallet(), "icon_wallet");
}

}  // namespace art
