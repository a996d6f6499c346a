/*
 * Writes finished canvases as PNG files and supplies the drawing helpers that the sprite makers
 * share. Text and the bitcoin symbol are rendered kSuper times too large, boxed down to a mask and
 * then stamped with a paint. The coin builds on the other helpers, stacking discs, symbol and
 * gleam from back to front, so its calls must keep their order. A failed write is printed and
 * counted but does not stop the run, which leaves the caller to check the count at the end.
 */
#include "SpriteKit.h"

#include "Glyphs.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace art {

void Output::save(const Canvas& canvas, const std::string& name) {
    const std::string path = dir_ + "/" + name + ".png";
    if (!canvas.savePng(path)) fail("cannot write " + path + ": " + SDL_GetError());
}

void Output::fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++failures_;
}

Point polar(Point centre, float radius, float degrees) {
    const float rad = degrees * kPi / 180.0f;
    // Rows grow downwards, hence the minus: 0 degrees lands above the centre and 90 to its right.
    return {centre.x + radius * std::sin(rad), centre.y - radius * std::cos(rad)};
}

Shape twinkle(Point c, float radius, float waist) {
    std::vector<Point> pts;
    for (int i = 0; i < 8; ++i) pts.push_back(polar(c, i % 2 == 0 ? radius : waist, i * 45.0f));
    return polygon(pts);
}

Paint vertical(float top, Colour c0, float bottom, Colour c1) { return linear({0, top}, c0, {0, bottom}, c1); }

void dropShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float blurRadius, float opacity) {
    Canvas shadow(canvas.width(), canvas.height());
    // Sampling the shape at x - dx, y - dy moves it by +dx, +dy. The separate canvas keeps the
    // blur off what is already drawn.
    shadow.fill([=](float x, float y) { return shape(x - dx, y - dy); }, solid(hex(0x000000, opacity)));
    shadow.blur(blurRadius);
    canvas.draw(shadow, {});
}

void drawText(Canvas& canvas, const std::string& text, float pixelHeight, Point centre, const Paint& paint,
              float degrees) {
    const Font font(kSansBold, static_cast<int>(std::lround(pixelHeight * kSuper)));
    if (!font.ok()) return;
    const Mask mask = font.text(text).downsampled(kSuper);
    canvas.fillMask(mask, Affine::place(1.0f, degrees, {mask.w / 2.0f, mask.h / 2.0f}, centre), paint);
}

Mask bitcoinSymbol(float height) {
    const float h = height * kSuper;
    const Font font(kSansBold, static_cast<int>(std::lround(h * 1.05f)));
    const Mask b = font.text("B");
    Canvas c(b.w + 4, static_cast<int>(std::ceil(b.h * 1.3f)));
    // The extra 30% of height, split evenly above and below the letter, makes room for the bars.
    const float top = (c.height() - b.h) / 2.0f;
    c.fillMask(b, Affine::place(1, 0, {0, 0}, {2, top}), solid(hex(0xffffff)));
    // Letter box inside the rendered line: measured on DejaVu Sans Bold's "B".
    const float capTop = top + b.h * 0.19f, capBottom = top + b.h * 0.81f;
    const float barW = b.w * 0.11f, barLen = b.h * 0.13f;
    for (const float bx : {b.w * 0.30f, b.w * 0.53f}) {
        // Each bar reaches 5% of the line height into the letter, so no gap opens where they meet.
        c.fill(roundedRect(bx, capTop - barLen, barW, barLen + b.h * 0.05f, barW * 0.2f), solid(hex(0xffffff)));
        c.fill(roundedRect(bx, capBottom - b.h * 0.05f, barW, barLen + b.h * 0.05f, barW * 0.2f), solid(hex(0xffffff)));
    }
    return c.alphaMask().downsampled(kSuper);
}

void drawBitcoinCoin(Canvas& canvas, Point centre, float radius, bool shadow) {
    const float cx = centre.x, cy = centre.y;
    if (shadow) dropShadow(canvas, circle(cx, cy, radius), radius * 0.04f, radius * 0.08f, radius * 0.1f, 0.35f);
    canvas.fill(circle(cx, cy, radius), vertical(cy - radius, hex(0xf9a43c), cy + radius, hex(0xc8650a)));
    // This gradient runs dark to light, opposite to the disc below, which makes the outer band
    // look raised.
    canvas.fill(circle(cx, cy, radius * 0.86f), vertical(cy - radius, hex(0xd9780f), cy + radius, hex(0xffb04a)));
    canvas.fill(circle(cx, cy, radius * 0.81f),
                radial({cx - radius * 0.3f, cy - radius * 0.35f}, radius * 1.3f, hex(0xffb347), hex(0xf08a10)));
    const Mask b = bitcoinSymbol(radius * 1.05f);
    const Point pivot{b.w / 2.0f, b.h / 2.0f};
    // The dark copy goes first, slightly down and right, so the white symbol covers all but a thin
    // shadow edge.
    canvas.fillMask(b, Affine::place(1, 14, pivot, {cx + radius * 0.03f, cy + radius * 0.05f}),
                    solid(hex(0xa0500a, 0.45f)));
    canvas.fillMask(b, Affine::place(1, 14, pivot, {cx, cy}), solid(hex(0xffffff)));
    // A soft gleam across the upper left.
    canvas.fill(intersect(circle(cx, cy, radius * 0.81f), circle(cx - radius * 0.55f, cy - radius * 0.6f, radius * 0.75f)),
                solid(hex(0xffffff, 0.12f)), 3.0f);
}

}  // namespace art
