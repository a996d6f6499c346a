// Table backgrounds, buttons, panels, generic shapes, particles, the spinner and the prize wheel.

#include "SpriteKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

namespace {

const Colour kWhite = hex(0xffffff);

// A constant distance far below zero puts each pixel deep inside the shape, so a fill covers the
// canvas right to its borders without a softened edge.
Shape everywhere() {
    return [](float, float) { return -1e6f; };
}

// The sign picks the target: 0.35 goes 35% of the way to white, -0.25 a quarter of the way to
// black. Table textures rely on this by returning small signed values.
Colour shade(const Colour& c, float amount) {
    return amount >= 0 ? mix(c, kWhite, amount) : mix(c, hex(0x000000), -amount);
}

// Smooth value noise in [-1, 1]: random values on a lattice, eased between.
class Noise {
public:
    Noise(std::uint32_t seed, float cell) : cell_(cell) {
        Rng rng(seed);
        for (float& v : lattice_) v = rng.uniform(-1, 1);
    }

    float operator()(float x, float y) const {
        const float fx = x / cell_, fy = y / cell_;
        // Rounding down, not towards zero, keeps the offsets within 0 to 1 for negative
        // coordinates too: x = -5 with a cell of 10 gives fx = -0.5, column -1 and offset 0.5.
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = ease(fx - x0), ty = ease(fy - y0);
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return top + (bottom - top) * ty;
    }

private:
    static constexpr int kSize = 64;
    // The curve is flat at 0 and 1, so neighbouring cells meet without a crease.
    static float ease(float t) { return t * t * (3 - 2 * t); }
    // The lattice wraps in both directions. The second modulo is needed because % keeps the sign:
    // -1 % 64 is -1, and adding 64 makes it 63. The pattern repeats every 64 cells, or 576 units
    // for a cell of 9.
    float at(int x, int y) const { return lattice_[((y % kSize + kSize) % kSize) * kSize + (x % kSize + kSize) % kSize]; }

    float cell_;
    float lattice_[kSize * kSize];
};

// ---------------------------------------------------------------- table backgrounds

constexpr int kTableW = 360, kTableH = 640;

// A table colour that darkens towards the edges, with a texture on top.
Canvas table(Colour centre, Colour edge, const std::function<float(float, float)>& texture) {
    Canvas c(kTableW, kTableH);
    const Point middle{kTableW / 2.0f, kTableH * 0.45f};
    c.fill(everywhere(), [=](float x, float y) {
        const float dx = (x - middle.x) / kTableW, dy = (y - middle.y) / kTableH;
        // Offsets are scaled by width and height, so the darkening is an ellipse fitted to the
        // table. Squaring t keeps the middle even: at the left edge, level with the centre, t is
        // 0.5 * 1.55 = 0.775 and the mix 0.6, while the corners clamp to the full edge colour.
        const float t = std::clamp(std::sqrt(dx * dx + dy * dy) * 1.55f, 0.0f, 1.0f);
        return shade(mix(centre, edge, t * t), texture(x, y));
    });
    return c;
}

Canvas meadowTable() {
    const Noise coarse(11, 48), fine(12, 9);
    return table(hex(0x3f9e5c), hex(0x15492b),
                 [=](float x, float y) { return 0.05f * coarse(x, y) + 0.025f * fine(x, y); });
}

Canvas oceanTable() {
    const Noise drift(21, 70), fine(22, 10);
    return table(hex(0x2f88c4), hex(0x0e355c), [=](float x, float y) {
        // Bands repeat about every 88 pixels down the table (14 * 2 pi), and drift shifts their
        // phase by up to 4 radians, which bends them.
        return 0.035f * std::sin(y / 14.0f + 4.0f * drift(x, y)) + 0.02f * fine(x, y);
    });
}

Canvas duskTable() {
    const Noise clouds(31, 90), fine(32, 10);
    Canvas c = table(hex(0x6c51a4), hex(0x1f1540),
                     [=](float x, float y) { return 0.07f * clouds(x, y) + 0.02f * fine(x, y); });
    Rng rng(33);
    for (int i = 0; i < 70; ++i) {
        // Declarators are evaluated left to right, so x, y and r take their random values in a
        // fixed order; an extra draw here would change the stars that follow.
        const float x = rng.uniform(0, kTableW), y = rng.uniform(0, kTableH), r = rng.uniform(0.6f, 1.6f);
        c.fill(circle(x, y, r), solid(hex(0xfff6d8, rng.uniform(0.25f, 0.7f))));
    }
    return c;
}

Canvas woodTable() {
    const Noise warp(41, 60), knots(42, 140);
    constexpr float plank = 90;
    Canvas c = table(hex(0xb5773f), hex(0x5a3016), [=](float x, float y) {
        // The sine gives a grain line about every 20 pixels across; reading the warp at a quarter
        // of y stretches its wobble along the plank.
        const float grain = std::sin((x + 26.0f * warp(x, y * 0.25f)) / 3.2f);
        // The half-plank shift puts seams at x = 45, 135, 225 and 315. From each one, two pixels
        // are darkened and the next 1.5 lightened as a lit edge.
        const float seam = std::fmod(x + plank * 0.5f, plank);
        const float groove = seam < 2.0f ? -0.35f : seam < 3.5f ? 0.1f : 0.0f;
        return 0.05f * grain + 0.06f * knots(x * 3, y) + groove;
    });
    return c;
}

// ---------------------------------------------------------------- buttons, panels, generic shapes

Canvas button(Colour light, Colour dark) {
    Canvas c(240, 96);
    const Shape face = roundedRect(6, 4, 228, 78, 28);
    dropShadow(c, face, 0, 8, 4, 0.3f);
    // The base is the face moved 8 pixels down, so once the face covers it only a lip from y = 82
    // to 90 shows.
    c.fill(roundedRect(6, 12, 228, 78, 28), solid(shade(dark, -0.25f)));
    c.fill(face, vertical(4, light, 82, dark));
    c.fill(intersect(inset(face, 5), roundedRect(6, 0, 228, 42, 20)), solid(hex(0xffffff, 0.22f)), 1.5f);
    return c;
}

Canvas panel() {
    Canvas c(256, 256);
    const Shape body = roundedRect(10, 8, 236, 236, 36);
    dropShadow(c, body, 0, 5, 6, 0.35f);
    c.fill(body, solid(hex(0xd9dde8)));
    c.fill(inset(body, 3), vertical(8, hex(0xffffff), 244, hex(0xf1f3f9)));
    return c;
}

Canvas plain(int w, int h, const Shape& shape) {
    Canvas c(w, h);
    c.fill(shape, solid(kWhite));
    return c;
}

Canvas toggle(bool on) {
    Canvas c(128, 64);
    const Shape track = roundedRect(4, 8, 120, 48, 24);
    c.fill(track, on ? vertical(8, hex(0x5fd36a), 56, hex(0x2e9a3a)) : vertical(8, hex(0xc4c9d2), 56, hex(0x9097a3)));
    // The two positions mirror about x = 64 and keep the knob 8 pixels from the track's end: 32 -
    // 20 = 12, and the track starts at 4.
    const float knobX = on ? 96 : 32;
    dropShadow(c, circle(knobX, 32, 20), 0, 2, 2, 0.35f);
    c.fill(circle(knobX, 32, 20), vertical(12, kWhite, 52, hex(0xe9ebf0)));
    return c;
}

// ---------------------------------------------------------------- particles and spinner

Canvas spinner() {
    Canvas c(128, 128);
    constexpr int dots = 12;
    for (int i = 0; i < dots; ++i) {
        const Point p = polar({64, 64}, 46, i * 360.0f / dots);
        // Dot 0, at the top, is opaque with radius 9; clockwise the dots shrink and fade, down to
        // radius 4.4 and alpha 0.22 for dot 11.
        const float fade = 1.0f - static_cast<float>(i) / dots;
        c.fill(circle(p.x, p.y, 4.0f + 5.0f * fade), solid(hex(0xffffff, 0.15f + 0.85f * fade)));
    }
    return c;
}

// A glowing point of light: white, so that the particle colour tints it.
Canvas firework() {
    Canvas c(64, 64);
    c.fill(everywhere(), [](float x, float y) {
        const float r = std::hypot(x - 32, y - 32);
        // A wide halo plus a narrow core, with weights that add up to 1 at the centre. At r = 31
        // about 0.017 is left, so the cut-off there hardly shows.
        const float glow = std::exp(-(r * r) / 260.0f) * 0.7f + std::exp(-(r * r) / 20.0f) * 0.3f;
        return hex(0xffffff, std::clamp(glow, 0.0f, 1.0f) * (r < 31 ? 1.0f : 0.0f));
    });
    return c;
}

Canvas sparkle() {
    Canvas c(64, 64);
    c.fill(circle(32, 32, 10), radial({32, 32}, 16, hex(0xffffff, 0.6f), hex(0xffffff, 0)));
    c.fill(twinkle({32, 32}, 30, 5), solid(kWhite));
    return c;
}

// ---------------------------------------------------------------- prize wheel

const std::uint32_t kSegmentColours[8] = {0xf7931a, 0x8e44ad, 0x2e86de, 0x27ae60,
                                          0xe84393, 0x16a3a0, 0xf1c40f, 0xe74c3c};

// One 45-degree wedge centred on a bearing; segment 0 points up, under the pointer.
Shape wedge(Point centre, float radius, float bearing) {
    return [=](float x, float y) {
        const float dx = x - centre.x, dy = y - centre.y, r = std::hypot(dx, dy);
        float diff = std::atan2(dx, -dy) * 180.0f / kPi - bearing;
        // Wraps the difference to within 180 degrees either way; adding 540 keeps the fmod input
        // from going negative for bearings of 0 to 360. With bearing 315, a pixel at -45 gives
        // -360, then 180, then 0, the middle of the wedge.
        diff = std::fmod(diff + 540.0f, 360.0f) - 180.0f;
        // Distance to the nearer straight side, negative inside. Behind the tip the sine would
        // shrink again past 90 degrees; the clamp makes the result r, the distance to the centre.
        const float side = r * std::sin(std::clamp(std::abs(diff) - 22.5f, -90.0f, 90.0f) * kPi / 180.0f);
        return std::max(r - radius, side);
    };
}

Canvas wheel(int size, bool bulbs) {
    Canvas c(size, size);
    const float k = size / 512.0f;
    const Point centre{size / 2.0f, size / 2.0f};
    const float outer = 244 * k, rim = 218 * k;
    dropShadow(c, circle(centre.x, centre.y, outer), 0, 6 * k, 8 * k, 0.35f);
    c.fill(circle(centre.x, centre.y, outer), vertical(0, hex(0xffd86b), size, hex(0xc98a12)));
    c.fill(circle(centre.x, centre.y, rim + 4 * k), solid(hex(0x9a6408)));
    for (int i = 0; i < 8; ++i) {
        const Colour base = hex(kSegmentColours[i]);
        c.fill(wedge(centre, rim, i * 45.0f), radial(centre, rim, shade(base, 0.35f), shade(base, -0.12f)));
    }
    // This needs its own loop: the lines lie on the borders between segments, and a wedge drawn
    // later would cover half of one.
    for (int i = 0; i < 8; ++i)
        c.fill(capsule(centre, polar(centre, rim, i * 45.0f + 22.5f), 2.5f * k), solid(hex(0xffffff, 0.9f)));
    c.fill(ring(centre.x, centre.y, rim - 8 * k, 16 * k), solid(hex(0x000000, 0.08f)), 8 * k);
    if (bulbs)
        for (int i = 0; i < 16; ++i) {
            // Even bulbs line up with segment centres and get the warm colour; odd ones line up
            // with the dividers and are white.
            const Point p = polar(centre, (outer + rim) / 2 + 1 * k, i * 22.5f);
            c.fill(circle(p.x, p.y, 9 * k), radial(p, 14 * k, hex(0xfffbe6, 0.7f), hex(0xfffbe6, 0)));
            c.fill(circle(p.x, p.y, 5.5f * k), solid(i % 2 ? hex(0xffffff) : hex(0xfff1a8)));
        }
    dropShadow(c, circle(centre.x, centre.y, 42 * k), 0, 3 * k, 4 * k, 0.4f);
    c.fill(circle(centre.x, centre.y, 42 * k), vertical(centre.y - 42 * k, hex(0xffe28a), centre.y + 42 * k, hex(0xc98a12)));
    c.fill(circle(centre.x, centre.y, 30 * k), vertical(centre.y - 30 * k, hex(0xd99a20), centre.y + 30 * k, hex(0xffe7a0)));
    return c;
}

// The bright overlay on the winning segment, which comes to rest under the pointer.
Canvas wheelSegment() {
    // Size, centre, rim radius 218 and hub radius 42 repeat those of wheel(512), so the overlay
    // fits only while both change together.
    Canvas c(512, 512);
    const Point centre{256, 256};
    // The glow has its own canvas so that the blur softens it alone and the outline drawn later
    // stays crisp.
    Canvas glow(512, 512);
    const Shape hub = circle(256, 256, 42);
    glow.fill(subtract(subtract(wedge(centre, 222, 0), inset(wedge(centre, 222, 0), 8)), hub), solid(hex(0xffffff, 0.9f)));
    glow.blur(6);
    c.draw(glow, {});
    c.fill(subtract(wedge(centre, 218, 0), hub), solid(hex(0xffffff, 0.35f)));
    c.fill(subtract(subtract(wedge(centre, 218, 0), inset(wedge(centre, 218, 0), 4)), hub), solid(kWhite));
    return c;
}

Canvas wheelPointer() {
    Canvas c(96, 112);
    const Shape pointer = unite(circle(48, 34, 30), polygon({{22, 48}, {74, 48}, {48, 104}}));
    dropShadow(c, pointer, 0, 4, 4, 0.4f);
    c.fill(pointer, vertical(0, hex(0xffe28a), 110, hex(0xc98a12)));
    const Shape inner = unite(circle(48, 34, 23), polygon({{30, 50}, {66, 50}, {48, 92}}));
    c.fill(inner, vertical(8, hex(0xff5a5a), 92, hex(0xc0392b)));
    c.fill(circle(48, 34, 8), solid(hex(0xffffff, 0.85f)));
    return c;
}

}  // namespace

void makeScreenSprites(Output& out) {
    out.save(meadowTable(), "tableskin_meadow");
    out.save(oceanTable(), "tableskin_ocean");
    out.save(duskTable(), "tableskin_dusk");
    out.save(woodTable(), "tableskin_wood");

    out.save(button(hex(0x6fd672), hex(0x2f9b3c)), "button_green");
    out.save(button(hex(0x5ab2ff), hex(0x1f6fd0)), "button_blue");
    out.save(button(hex(0xffc15a), hex(0xf07e12)), "button_orange");
    out.save(button(hex(0xff7b7b), hex(0xd0343a)), "button_red");
    out.save(button(hex(0xd5dae2), hex(0x8d96a4)), "button_grey");
    out.save(panel(), "panel");
    out.save(plain(16, 16, everywhere()), "square");
    out.save(plain(128, 128, circle(64, 64, 63)), "circle");
    out.save(plain(256, 48, roundedRect(1, 1, 254, 46, 23)), "pill");
    out.save(toggle(true), "toggle_on");
    out.save(toggle(false), "toggle_off");

    out.save(spinner(), "spinner");
    out.save(firework(), "firework");
    out.save(sparkle(), "sparkle");

    // Rendered once and used twice, so the sharp and blurred wheels match.
    const Canvas prizeWheel = wheel(512, true);
    out.save(prizeWheel, "prize_wheel");
    out.save(prizeWheel.spunBlur({256, 256}, 40, 40), "prize_wheel_blurred");
    out.save(wheelSegment(), "prize_wheel_segment");
    out.save(wheelPointer(), "prize_wheel_pointer");
    // At this size k is 0.25 and a bulb would have a radius of only 1.4 pixels.
    out.save(wheel(128, false), "prize_wheel_icon");
}

}  // namespace art
