/*
 * A small software painter. Shapes are signed distance functions and paints are colour functions;
 * Canvas::fill evaluates both at each pixel centre and turns the distance into soft edge coverage.
 * Pixels stay premultiplied from blend onwards, so blurring, resampling and fading can treat the
 * four channels alike, and savePng divides the alpha out again at the end. Masks and other
 * canvases are placed through an Affine, which is inverted so that every destination pixel looks
 * up its own source.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Premultiplied copy.
Colour premultiply(const Colour& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

}  // namespace

// Takes 0xRRGGBB: 0x2bb3f0 gives red 0x2b = 43, so 43 / 255 = 0.169.
Colour hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// t is not clamped here; linear and radial clamp it before calling. Since it is a plain blend per
// channel, it suits premultiplied colours too, as in Canvas::sample.
Colour mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour withAlpha(const Colour& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return length(x - cx, y - cy) - radius; };
}

// An approximation, exact along the shorter radius only. With radii 58 and 42, a point one pixel
// beyond the short end gives 1, but one pixel beyond the long end gives 42 / 58 = 0.72, so the
// edge is a little softer there. Both radii must be above zero.
Shape ellipse(float cx, float cy, float rx, float ry) {
    const float scale = std::min(rx, ry);
    return [=](float x, float y) { return (length((x - cx) / rx, (y - cy) / ry) - 1.0f) * scale; };
}

Shape roundedRect(float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2;
    // Half extents of the box that remains once the corner radius is taken off; the radius is
    // added back as distance below. It should not exceed half the shorter side, or these turn
    // negative.
    const float hx = w / 2 - radius, hy = h / 2 - radius;
    return [=](float px, float py) {
        const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
        // The first term measures from outside the inner box, the second from within it, and one
        // of them is zero. At the centre of a 240 square with radius 52 this is 0 - 68 - 52 =
        // -120, the distance to the side.
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape polygon(std::vector<Point> v) {
    return [v = std::move(v)](float px, float py) {
        // Holds the squared distance to the nearest edge so far, so one square root at the end is
        // enough. Reading v[0] means the list must not be empty.
        float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
        float sign = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = px - v[i].x, wy = py - v[i].y;
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // Each edge that a horizontal ray from the point crosses flips the sign, so either
            // winding order works. One end of the edge counts and the other does not, which keeps
            // a ray through a shared corner from counting twice.
            const bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape ring(float cx, float cy, float radius, float thickness) {
    // The thickness is split evenly on both sides of the radius: radius 20 and thickness 4 cover
    // 18 to 22.
    return [=](float x, float y) { return std::abs(length(x - cx, y - cy) - radius) - thickness / 2; };
}

Shape capsule(Point a, Point b, float radius) {
    return [=](float x, float y) {
        const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        // The nearest point on the segment; clamping to its ends is what gives the round caps. The
        // points a and b must differ, as their squared distance is the divisor.
        const float t = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
        return length(px - bx * t, py - by * t) - radius;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so this keeps what lies in a and not in b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape inset(Shape s, float amount) {
    // A positive amount shrinks the shape and a negative one grows it: -2.5 moves the edge out by
    // 2.5 pixels.
    return [=](float x, float y) { return s(x, y) + amount; };
}

Paint solid(Colour c) {
    return [=](float, float) { return c; };
}

Paint linear(Point from, Colour c0, Point to, Colour c1) {
    const float dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
    // Projects the point onto the line between the two ends, so colour is constant across it and
    // holds steady beyond both. The ends must differ.
    return [=](float x, float y) { return mix(c0, c1, clamp01(((x - from.x) * dx + (y - from.y) * dy) / len2)); };
}

Paint radial(Point centre, float radius, Colour inner, Colour outer) {
    return [=](float x, float y) { return mix(inner, outer, clamp01(length(x - centre.x, y - centre.y) / radius)); };
}

// Scales and turns first, then picks the translation that brings srcPivot onto dstPivot. With y
// pointing down, positive degrees turn clockwise.
Affine Affine::place(float scale, float degrees, Point srcPivot, Point dstPivot) {
    const float rad = degrees * kPi / 180.0f;
    const float cs = std::cos(rad) * scale, sn = std::sin(rad) * scale;
    Affine m{cs, -sn, 0, sn, cs, 0};
    m.c = dstPivot.x - (m.a * srcPivot.x + m.b * srcPivot.y);
    m.f = dstPivot.y - (m.d * srcPivot.x + m.e * srcPivot.y);
    return m;
}

Affine Affine::inverse() const {
    // A scale of zero makes this zero and leaves no inverse, so a map used for drawing needs some
    // size in both directions.
    const float det = a * e - b * d;
    Affine r{e / det, -b / det, 0, -d / det, a / det, 0};
    r.c = -(r.a * c + r.b * f);
    r.f = -(r.d * c + r.e * f);
    return r;
}

Point Affine::apply(Point p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }

Mask::Mask(int width, int height) : w(width), h(height), a(static_cast<std::size_t>(width) * height, 0.0f) {}

float Mask::at(int x, int y) const {
    // Everything beyond the edge reads as empty, which lets sample, downsampled, dilated and
    // cropped reach outside without checks of their own.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return a[static_cast<std::size_t>(y) * w + x];
}

float Mask::sample(float x, float y) const {
    // Pixel centres lie at halves, so sampling at 2.5 gives fx = 2 and tx = 0 and returns pixel 2
    // unblended.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

Mask Mask::downsampled(int factor) const {
    // Sizes round up: 10 pixels by a factor of 4 give 3. The last block then includes empty pixels
    // but is still divided by the full 16, so it comes out fainter.
    Mask out((w + factor - 1) / factor, (h + factor - 1) / factor);
    const float norm = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float sum = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum += at(x * factor + i, y * factor + j);
            out.a[static_cast<std::size_t>(y) * out.w + x] = sum * norm;
        }
    return out;
}

Mask Mask::dilated(int radius) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int j = -radius; j <= radius; ++j)
                for (int i = -radius; i <= radius; ++i)
                    if (i * i + j * j <= radius * radius) best = std::max(best, at(x + i, y + j));
            out.a[static_cast<std::size_t>(y) * w + x] = best;
        }
    return out;
}

Mask Mask::cropped(int x0, int y0, int width, int height) const {
    Mask out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.a[static_cast<std::size_t>(y) * width + x] = at(x0 + x, y0 + y);
    return out;
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height) {}

void Canvas::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
    Colour& d = px_[static_cast<std::size_t>(y) * w_ + x];
    // Coverage scales the alpha before premultiplying, so a half covered edge pixel acts like a
    // half transparent colour laid over what is there.
    const Colour s = premultiply(withAlpha(c, c.a * coverage));
    const float keep = 1.0f - s.a;
    d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
}

Colour Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return px_[static_cast<std::size_t>(y) * w_ + x];
}

Colour Canvas::sample(float x, float y) const {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    // Mixing premultiplied values keeps transparent neighbours, whose colour is zero, from
    // darkening the edges of a picture.
    return mix(mix(pixel(x0, y0), pixel(x0 + 1, y0), tx), mix(pixel(x0, y0 + 1), pixel(x0 + 1, y0 + 1), tx), ty);
}

void Canvas::fill(const Shape& shape, const Paint& paint, float softness) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // Coverage is one half right on the edge and runs from 1 to 0 over softness pixels. At
            // a distance of -0.5, softness 1 gives full coverage and softness 2 gives 0.75.
            // Softness must not be zero.
            const float coverage = clamp01(0.5f - shape(cx, cy) / softness);
            if (coverage > 0.0f) blend(x, y, paint(cx, cy), coverage);
        }
}

void Canvas::fillMask(const Mask& mask, const Affine& toCanvas, const Paint& paint) {
    // Going from canvas pixels back to the mask leaves no holes when the mask is enlarged or
    // turned.
    const Affine back = toCanvas.inverse();
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Point src = back.apply({x + 0.5f, y + 0.5f});
            const float coverage = mask.sample(src.x, src.y);
            // The paint is asked at the canvas position, not the mask position, so a gradient does
            // not turn or scale with the mask.
            if (coverage > 0.0f) blend(x, y, paint(x + 0.5f, y + 0.5f), coverage);
        }
}

// The source must be a different canvas, because pixels are read from it while this one is being
// written.
void Canvas::draw(const Canvas& src, const Affine& toCanvas, float opacity) {
    const Affine back = toCanvas.inverse();
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Point p = back.apply({x + 0.5f, y + 0.5f});
            const Colour s = src.sample(p.x, p.y);
            if (s.a <= 0.0f) continue;
            Colour& d = px_[static_cast<std::size_t>(y) * w_ + x];
            const float keep = 1.0f - s.a * opacity;
            d = {s.r * opacity + d.r * keep, s.g * opacity + d.g * keep, s.b * opacity + d.b * keep,
                 s.a * opacity + d.a * keep};
        }
}

void Canvas::blur(float radius) {
    // Three box passes approximate a Gaussian blur. Radius 5 gives r = 3, a window of 7 pixels;
    // even radius 0 still blurs with r = 1.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    std::vector<Colour> tmp(px_.size());
    auto pass = [&](bool horizontal) {
        const int len = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < len; ++i) {
                Colour sum{};
                for (int k = -r; k <= r; ++k) {
                    const int j = i + k;
                    // Pixels outside add nothing while the divisor stays at the full window, so
                    // the picture fades towards the canvas edge as if surrounded by transparency.
                    if (j < 0 || j >= len) continue;
                    const Colour& c = horizontal ? px_[static_cast<std::size_t>(line) * w_ + j]
                                                 : px_[static_cast<std::size_t>(j) * w_ + line];
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
                const float n = 1.0f / static_cast<float>(2 * r + 1);
                const std::size_t at = horizontal ? static_cast<std::size_t>(line) * w_ + i
                                                  : static_cast<std::size_t>(i) * w_ + line;
                tmp[at] = {sum.r * n, sum.g * n, sum.b * n, sum.a * n};
            }
        // The next pass must read this one's result; the old pixels become scratch space and are
        // fully overwritten.
        px_.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

void Canvas::multiplyAlpha(const Shape& keep) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float k = clamp01(0.5f - keep(x + 0.5f, y + 0.5f));
            Colour& d = px_[static_cast<std::size_t>(y) * w_ + x];
            // Colour must shrink along with alpha, as the pixels are premultiplied.
            d = {d.r * k, d.g * k, d.b * k, d.a * k};
        }
}

Canvas Canvas::spunBlur(Point centre, float degrees, int samples) const {
    Canvas out(w_, h_);
    std::vector<Affine> turns;
    for (int i = 0; i < samples; ++i) {
        // Spreads the turns evenly about zero: 10 degrees with 3 samples gives -5, 0 and 5. At
        // least one sample is needed, and a single one stays unturned.
        const float t = samples > 1 ? static_cast<float>(i) / (samples - 1) - 0.5f : 0.0f;
        turns.push_back(Affine::place(1, degrees * t, centre, centre));
    }
    const float n = 1.0f / static_cast<float>(samples);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Colour sum{};
            for (const Affine& turn : turns) {
                // The turn is used directly as the way back to the source; no inverse is needed
                // since the arc is symmetric.
                const Point p = turn.apply({x + 0.5f, y + 0.5f});
                const Colour c = sample(p.x, p.y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            }
            out.px_[static_cast<std::size_t>(y) * w_ + x] = {sum.r * n, sum.g * n, sum.b * n, sum.a * n};
        }
    return out;
}

Mask Canvas::alphaMask() const {
    Mask m(w_, h_);
    for (std::size_t i = 0; i < px_.size(); ++i) m.a[i] = px_[i].a;
    return m;
}

bool Canvas::savePng(const std::string& path) const {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) return false;
    auto* out = static_cast<std::uint8_t*>(surface->pixels);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Colour& c = px_[static_cast<std::size_t>(y) * w_ + x];
            // PNG stores straight colour, so alpha is divided out, with zero alpha kept from
            // dividing.
            const float inv = c.a > 0.0f ? 1.0f / c.a : 0.0f;
            // Rows are stepped by pitch, which may be wider than four bytes per pixel.
            std::uint8_t* p = out + static_cast<std::size_t>(y) * surface->pitch + static_cast<std::size_t>(x) * 4;
            const std::uint8_t alpha = byte(c.a);
            p[0] = alpha ? byte(c.r * inv) : 0;
            p[1] = alpha ? byte(c.g * inv) : 0;
            p[2] = alpha ? byte(c.b * inv) : 0;
            p[3] = alpha;
        }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

// A xorshift generator: zero would yield zero for ever, which is why the constructor replaces a
// zero seed with 1. Changing the shifts or their order changes every sequence drawn from a seed.
std::uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::uniform(float lo, float hi) {
    // Keeps the top 24 bits, which a float holds exactly, so for 0 to 1 the largest result is
    // 16777215 / 16777216, just below 1.
    return lo + (hi - lo) * static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace art
